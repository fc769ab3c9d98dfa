/*
 * Supplies Qt's accessibility system with interfaces for the app's own widgets. install()
 * registers a factory, which picks an interface by class name when Qt asks for one. Those
 * interfaces hold no state of their own: they read the widget at each query, including the dynamic
 * properties that setChosen and setValueScale leave on it. Choice changes are also announced by an
 * event, so a reader need not ask again to notice them.
 */
#include "platform/Accessible.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QSlider>
#include <QTextDocumentFragment>

#include "platform/RichLabel.h"

using namespace Qt::StringLiterals;

namespace {

// Property names shared by the setters below and the interfaces. The mere presence of kChosen
// marks a button as a choice, whatever its value.
constexpr const char* kChosen = "chosen";
constexpr const char* kSwitch = "chosenSwitch";
constexpr const char* kValueScale = "accessibleValueScale";

// The visible text of a label, rich text read as plain.
QString labelText(const QLabel* label) {
    QString text = label->text();
    // A PlainText label shows its tags as written, so they are kept; other text is parsed as HTML
    // just when it looks like markup.
    if (label->textFormat() == Qt::PlainText || !Qt::mightBeRichText(text)) return text;
    return QTextDocumentFragment::fromHtml(text).toPlainText();
}

// A push button: named by its accessible name, else by the labels it lays out; a choice of a
// group reports itself checkable and, while chosen, checked.
class ButtonAccessible final : public QAccessibleWidget {
public:
    explicit ButtonAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Button) {}

    // The unchecked cast relies on factory() creating this interface for button classes alone.
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(object()); }

    QAccessible::Role role() const override {
        // Tests whether the property is set, not whether it is true, so an unchosen tab still
        // reads as a radio button.
        if (button()->property(kChosen).isValid())
            return button()->property(kSwitch).toBool() ? QAccessible::CheckBox
                                                        : QAccessible::RadioButton;
        return button()->isCheckable() ? QAccessible::CheckBox : QAccessible::Button;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) {
            QString name = button()->accessibleName();
            if (name.isEmpty()) name = button()->text();
            if (name.isEmpty()) name = childLabels();
            return name;
        }
        if (t == QAccessible::Description) {
            const QString description = button()->accessibleDescription();
            return description.isEmpty() ? button()->toolTip() : description;
        }
        return QAccessibleWidget::text(t);
    }

    // The chosen property takes precedence over the button's own checked flag, so a choice need
    // not be checkable in Qt's sense.
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        const QVariant chosen = button()->property(kChosen);
        if (chosen.isValid()) {
            s.checkable = true;
            s.checked = chosen.toBool();
        } else if (button()->isCheckable()) {
            s.checkable = true;
            s.checked = button()->isChecked();
        }
        s.pressed = button()->isDown();
        return s;
    }

    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    // click() emits the same signals as a user's press. A disabled button is not clicked; its
    // request goes to the base class.
    void doAction(const QString& name) override {
        if (name == pressAction() && button()->isEnabled())
            button()->click();
        else
            QAccessibleWidget::doAction(name);
    }

private:
    // Searches nested children too. isHidden() skips labels hidden explicitly, while those merely
    // inside a window not yet shown still count. Labels "Book" and "12 words" give "Book, 12
    // words".
    QString childLabels() const {
        QStringList parts;
        for (const QLabel* label : button()->findChildren<QLabel*>()) {
            if (label->isHidden()) continue;
            const QString text = labelText(label).simplified();
            if (!text.isEmpty()) parts << text;
        }
        return parts.join(u", "_s);
    }
};

// A slider that holds its value in steps and is heard in its own unit.
class ScaledSliderAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ScaledSliderAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Slider) {}

    QSlider* slider() const { return static_cast<QSlider*>(object()); }
    // A slider without the property reads in its raw steps.
    double scale() const {
        const QVariant scale = slider()->property(kValueScale);
        return scale.isValid() ? scale.toDouble() : 1.0;
    }

    // Qt finds the value methods through this override. The cast to the second base must happen
    // before the pointer becomes void*, since that base lies at another address than the object's
    // start.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // With a scale of 0.05, step 7 is read as "0.35".
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return QString::number(slider()->value() * scale(), 'f', 2);
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return slider()->value() * scale(); }
    // Converts back to steps and rounds, since 0.35 / 0.05 may land just beside 7 in floating
    // point. The scale must therefore not be zero.
    void setCurrentValue(const QVariant& value) override {
        slider()->setValue(qRound(value.toDouble() / scale()));
    }
    QVariant maximumValue() const override { return slider()->maximum() * scale(); }
    QVariant minimumValue() const override { return slider()->minimum() * scale(); }
    QVariant minimumStepSize() const override { return slider()->singleStep() * scale(); }
};

// A meaning line with word links: read as its text; the link the keyboard is on is its
// description.
class RichLabelAccessible final : public QAccessibleWidget {
public:
    explicit RichLabelAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::StaticText) {}

    // The description changes as keyboard focus moves between links; with no link focused, the
    // base class answers.
    QString text(QAccessible::Text t) const override {
        const auto* label = static_cast<const RichLabel*>(object());
        if (t == QAccessible::Name) {
            const QString name = label->accessibleName();
            return name.isEmpty() ? label->plainText() : name;
        }
        if (t == QAccessible::Description && !label->focusedLink().isEmpty())
            return QObject::tr("Link: %1").arg(label->focusedLink());
        return QAccessibleWidget::text(t);
    }
};

// The key is a class name. Returning null lets Qt go on to other factories or a base class's
// interface, so ordinary widgets keep Qt's own. The widget check comes first because the casts
// after it are unchecked.
QAccessibleInterface* factory(const QString& key, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (key == "ScaledSlider"_L1) return new ScaledSliderAccessible(widget);
    if (key == "RichLabel"_L1) return new RichLabelAccessible(widget);
    if (key == "PanelButton"_L1 || key == "ChoiceButton"_L1) return new ButtonAccessible(widget);
    return nullptr;
}

}  // namespace

ChoiceButton::~ChoiceButton() = default;
ScaledSlider::~ScaledSlider() = default;

namespace Accessible {

// The work sits in the initialiser of a function-local static, so it runs on the first call and
// later calls do nothing.
void install() {
    static const bool installed = [] {
        QAccessible::installFactory(&factory);
        return true;
    }();
    Q_UNUSED(installed);
}

// The switch flag is written before the early return, so it is updated even when the choice is
// unchanged. A first call with false still stores the property, which is what makes the button a
// choice.
void setChosen(QAbstractButton* button, bool chosen, bool isSwitch) {
    button->setProperty(kSwitch, isSwitch);
    const QVariant before = button->property(kChosen);
    if (before.isValid() && before.toBool() == chosen) return;
    button->setProperty(kChosen, chosen);
    if (!QAccessible::isActive()) return;
    // The flag says which part of the state changed, not its new value. A reader then asks
    // state(), so the property has to be stored before the event is sent.
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(button, changed);
    QAccessible::updateAccessibility(&event);
}

void setValueScale(QSlider* slider, double scale) { slider->setProperty(kValueScale, scale); }

}  // namespace Accessible
