#pragma once

#include <QJsonObject>

// The app's packaged table, resources/app.json (":/app.json"): the help page's resource
// ("helpPage") and the promoted apps ("promotions"). Every reader of the table goes through
// appTable(), which reads and parses it afresh; a table that cannot be read or is not a JSON
// object is logged and comes back empty.
QJsonObject appTable();
