/*
 * Passes the list of a tapped row to the scene's word card; when there is no card, the tap does
 * nothing.
 */
#include "card/Word_ListItemScript.h"

#include "card/WordScript.h"
#include "platform/Scene.h"

using namespace Qt::StringLiterals;

Word_ListItemScript::Word_ListItemScript(Scene& scene, QWidget* row)
    : ListChooserRow(scene, row, u"list_item_button"_s, u"t1"_s, 48) {
    t1 = title();
}

void Word_ListItemScript::picked(const WLISTPtr& list) {
    if (auto* card = scene().find<WordScript>()) card->update_list(*list);
}
