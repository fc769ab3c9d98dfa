#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// The real app binary, started on the offscreen platform.
struct AppRun {
    int exitCode = -1;
    QString output;
};

inline QProcessEnvironment appEnvironment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// Runs the app to its end (60 s at most); exit code -1 when it crashed or hung.
inline AppRun runApp(const QStringList& arguments,
                     const QProcessEnvironment& environment = appEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(WORDHOARD_BINARY), arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    AppRun run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromUtf8(process.readAll());
    return run;
}
