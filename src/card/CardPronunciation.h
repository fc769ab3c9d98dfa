#pragma once

#include <QLabel>
#include <QString>

#include "platform/Component.h"
#include "store/Word.h"

class WordScript;

// The word card's pronunciation: the shown word in IPA on a line under the title (espeak-ng's
// phonemes for US English, asked of the platform's speech activity through the speech bridge
// when the card shows a word; hidden when the platform has none), with "Pronunciation" as its
// tooltip and accessible name. When the activity says speech cannot be heard, the card tells
// the learner once a session: "Speech is not available: <reason>".
class CardPronunciation final : public Component {
    Q_OBJECT

public:
    // The language the pronunciation is given in.
    static const QString kLanguage;

    CardPronunciation(Scene& scene, WordScript& card);

    void start() override;

    QLabel* w_ipa = nullptr;
    // Whether the speech failure was told this session.
    bool toldUnavailable() const { return told_; }

private:
    void show(const WordPtr& word);
    void onSpeechUnavailable(const QString& reason);

    WordScript& card_;
    bool told_ = false;
};
