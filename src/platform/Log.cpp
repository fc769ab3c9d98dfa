/*
 * Defines the logging categories that qCWarning() and its siblings write to. Qt's filter rules
 * match the quoted names, so the shared prefix lets one rule, "wordhoard.*", switch them all.
 */
#include "platform/Log.h"

Q_LOGGING_CATEGORY(lcApp, "wordhoard.app")
Q_LOGGING_CATEGORY(lcStore, "wordhoard.store")
Q_LOGGING_CATEGORY(lcSpeech, "wordhoard.speech")
Q_LOGGING_CATEGORY(lcShell, "wordhoard.shell")
Q_LOGGING_CATEGORY(lcCard, "wordhoard.card")
Q_LOGGING_CATEGORY(lcLists, "wordhoard.lists")
Q_LOGGING_CATEGORY(lcCalendar, "wordhoard.calendar")
Q_LOGGING_CATEGORY(lcQuiz, "wordhoard.quiz")
Q_LOGGING_CATEGORY(lcDaily, "wordhoard.daily")
Q_LOGGING_CATEGORY(lcCloud, "wordhoard.cloud")
Q_LOGGING_CATEGORY(lcPromo, "wordhoard.promo")
Q_LOGGING_CATEGORY(lcTools, "wordhoard.tools")
