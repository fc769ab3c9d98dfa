#pragma once

#include <QString>

// The report's line on the upgrade: a fixture of the previous edition (the packaged bank of
// before) with progress in every column, three lists of which one was deleted and a review log,
// upgraded to the new bank as an installed bank would be at start. Throws std::runtime_error
// when a file cannot be read or the upgrade fails.
QString upgradeReport(const QString& previousEdition, const QString& newBank);
