/* XPM */
static char * stop_t_pm[] = {
"9 9 5 1",
" 	c None",
".	c #223333",
"#	c #663333",
"a	c #CC3333",
"b	c #FFFFFF",
"  .....  ",
" .#aaa#. ",
".#aaaaa#.",
".aaaaaaa.",
".abbbbba.",
".aaaaaaa.",
".#aaaaa#.",
" .#aaa#. ",
"  .....  "};
