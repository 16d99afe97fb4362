/* XPM */
static char * held_t_pm[] = {
"9 9 6 1",
" 	c None",
".	c #223333",
"#	c #664433",
"a	c #DD7711",
"b	c #EE8811",
"c	c #FFFFFF",
"  .....  ",
" .#aba#. ",
".#bcbcb#.",
".abcbcba.",
".bbcbcbb.",
".abcbcba.",
".#bcbcb#.",
" .#aba#. ",
"  .....  "};
