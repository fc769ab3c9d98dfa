#pragma once

#include <QLabel>
#include <QString>

#include "platform/Component.h"

// Tells the user about the state of the word bank where the message popup would not do.
//
// When no usable bank is in place, a banner at the top of the window names the data folder and
// the reason, and stays over every screen until a usable bank is back. When the store replaces
// a damaged bank after start-up (its thorough check runs after the first frame), the popup says
// where the damaged file was kept and the home screen's level counts are read again.
class BankStatus final : public Component {
    Q_OBJECT

public:
    // Builds the banner at the top of `window`'s layout.
    BankStatus(Scene& scene, QWidget* window);

    void awake() override;

    static QString problemText(const QString& folder, const QString& reason);

    QLabel* bank_banner = nullptr;

private:
    void showProblem();
    void onBankStateChanged();

    QString announcedMovedAside_;
};
