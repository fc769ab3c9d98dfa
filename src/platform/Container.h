#pragma once

#include <functional>

#include <QList>
#include <QPointer>
#include <QWidget>

class QGridLayout;
class QSpacerItem;

// The content of a scrolling list or grid, rebuilt wholesale on every refresh:
// destroyAllChildren() removes every row, createRow() makes a new row from the item template as
// the last child. Rows flow in `columns` columns (1 for a plain list), top-aligned.
//
// The template builds the row's widgets inside the fresh row widget it is given; a row
// component is then usually added on that row (`scene.add<RowScript>(container->createRow())`).
// Destroying a row takes its components out of the scene at once (Scene::find no longer sees
// them) and deletes the widgets when control is back in the event loop or at the end of the
// frame, so a row may safely trigger the refresh that destroys it.
class Container final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Container)

public:
    using Template = std::function<void(QWidget* row)>;

    explicit Container(QWidget* parent = nullptr, int columns = 1);
    ~Container() override;

    void setItemTemplate(Template itemTemplate) { template_ = std::move(itemTemplate); }
    int columns() const { return columns_; }
    void setSpacing(int spacing);

    QWidget* createRow();
    void destroyAllChildren();

    // The live rows, in creation order.
    QList<QWidget*> rows() const;
    // The component of type Row on each live row that carries one, in row order.
    template <typename Row>
    QList<Row*> rowComponents() const {
        QList<Row*> found;
        for (QWidget* row : rows())
            if (auto* component = row->findChild<Row*>(QString(), Qt::FindDirectChildrenOnly))
                found.append(component);
        return found;
    }

private:
    int columns_;
    void placeSpacer();

    QGridLayout* layout_;
    QSpacerItem* spacer_ = nullptr;
    Template template_;
    QList<QPointer<QWidget>> rows_;
};
