-- Tables of the dictionary database. Text columns sort and compare without regard to case.
PRAGMA encoding = 'UTF-8';
