#include "platform/Log.h"

Q_LOGGING_CATEGORY(lcApp, "wordhoard.app")
Q_LOGGING_CATEGORY(lcStore, "wordhoard.store")
Q_LOGGING_CATEGORY(lcSpeech, "wordhoard.speech")
Q_LOGGING_CATEGORY(lcShell, "wordhoard.shell")
Q_LOGGING_CATEGORY(lcCard, "wordhoard.card")
