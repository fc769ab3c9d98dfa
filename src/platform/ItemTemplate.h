#pragma once

#include <functional>

#include <QString>
#include <QWidget>

#include "platform/Container.h"
#include "platform/Scene.h"

// How the rows of one kind are made: the row widget's object name, and what is built on a fresh
// row (by default the row component alone, `scene.add<Row>(row)`). instantiate() makes a row as
// the last child of a container and returns its component.
//
//     const ItemTemplate<List_WordItemScript> word_item{u"word_item"_s};
//     word_item.instantiate(scene(), word_content)->setWord(word);
template <typename Row>
struct ItemTemplate {
    using Make = std::function<Row*(Scene& scene, QWidget* row)>;

    QString name;
    Make make = [](Scene& scene, QWidget* row) { return scene.add<Row>(row); };

    Row* instantiate(Scene& scene, Container* container) const {
        QWidget* row = container->createRow();
        row->setObjectName(name);
        return make(scene, row);
    }
};
