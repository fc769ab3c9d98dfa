-- Schema of the packaged word bank "ENGLISH".
CREATE TABLE WORD (WORD TEXT PRIMARY KEY NOT NULL, LEVEL INTEGER NOT NULL, MEANING TEXT NOT NULL,
  LEARNT INTEGER NOT NULL DEFAULT 0, LIST INTEGER NOT NULL DEFAULT 0,
  WYEAR INTEGER NOT NULL DEFAULT 0, WMONTH INTEGER NOT NULL DEFAULT 0, WDAY INTEGER NOT NULL DEFAULT 0);
CREATE TABLE LIST (LIST_ID INTEGER PRIMARY KEY AUTOINCREMENT, LDESC TEXT NOT NULL);
PRAGMA user_version = 1;
INSERT INTO WORD (WORD, LEVEL, MEANING) VALUES
 ('apple', 0, 'type>>noun' || char(10) || 'meaning>>n. fruit with red or yellow or green skin and sweet to tart crisp whitish flesh'),
 ('fruit', 0, 'type>>noun' || char(10) || 'meaning>>n. the ripened reproductive body of a seed plant'),
 ('red', 0, 'type>>adjective' || char(10) || 'meaning>>adj. of the colour of blood; "a red apple"'),
 ('green', 1, 'type>>adjective' || char(10) || 'meaning>>adj. of the colour between blue and yellow'),
 ('sweet', 1, 'type>>adjective' || char(10) || 'meaning>>adj. having a pleasant taste, like sugar'),
 ('skin', 2, 'type>>noun' || char(10) || 'meaning>>n. the outer layer of a fruit or an animal');
