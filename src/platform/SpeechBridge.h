#pragma once

#include <QString>

// What the word store needs of the speech bridge: one request to speak a text. The bridge
// component of the shell implements it; the store finds it in the scene by this interface.
class SpeechBridge {
public:
    virtual ~SpeechBridge() = default;
    virtual void speak(const QString& text, const QString& language, float rate) = 0;
};
