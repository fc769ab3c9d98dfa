#pragma once

#include <memory>

#include <QString>

// One row of table LIST: a user's own word list. A fresh record (id -1) is a list about to be
// added; list_add stores only its name.
struct WLIST {
    int LIST_ID = -1;
    QString LDESC;
};

using WLISTPtr = std::shared_ptr<WLIST>;
