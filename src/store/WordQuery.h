#pragma once

#include <QString>

// The filters of a word query by name. Every filter defaults to "no condition" (-1, or an empty
// word); `limit` has no default, so every caller bounds its rows:
//     store->select_words(WordQuery{.learnt = 0, .year = 0, .limit = n, .randomOrder = true});
struct WordQuery {
    // Bounds the rows of a query; a positive number of rows.
    struct Limit {
        Limit(int rows) : rows(rows) {}  // NOLINT: reads as `.limit = 200`
        int rows;
    };

    QString word = {};
    int level = -1;
    int learnt = -1;
    int list = -1;
    int year = -1;
    int month = -1;
    int day = -1;
    Limit limit;
    bool randomOrder = false;
    bool scheduledOnly = false;
};
