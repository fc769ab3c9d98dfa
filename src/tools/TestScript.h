#pragma once

#include "platform/Component.h"

class QAbstractButton;

// A developer's check of the word store and the speech bridge, on the settings screen's "Test
// speech" button (shown when the app is started with --developer): when first shown it runs one
// random word query, and its button speaks a test text at a slow rate.
class TestScript final : public Component {
    Q_OBJECT

public:
    TestScript(Scene& scene, QAbstractButton* button);

    void start() override;

    void click();

    // The words the first query returned (0 or 1).
    int wordsRead() const { return wordsRead_; }

private:
    QAbstractButton* button_;
    int wordsRead_ = -1;
};
