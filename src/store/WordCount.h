#pragma once

// One row of load_wordCount: the number of words with one level and learnt flag.
struct WordCount {
    int LEVEL = -1;
    int LEARNT = -1;
    int COUNT = 0;
};
