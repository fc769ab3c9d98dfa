/*
 * Builds one row of the quiz's list chooser and, when it is picked, hands its list to the filter
 * popup found through the scene.
 */
#include "quiz/Quiz_ListItemScript.h"

#include "platform/Scene.h"
#include "quiz/Quiz_SettingScript.h"

using namespace Qt::StringLiterals;

Quiz_ListItemScript::Quiz_ListItemScript(Scene& scene, QWidget* row)
    : ListChooserRow(scene, row, u"quiz_item_button"_s, u"quiz_item"_s, 44) {
    quiz_item = title();
}

void Quiz_ListItemScript::picked(const WLISTPtr& list) {
    if (auto* filter = scene().find<Quiz_SettingScript>()) filter->setListSelected(list);
}
