/* XPM */
static char * folder_open_s_pm[] = {
"7 7 2 1",
" 	c None",
".	c #223333",
"       ",
"       ",
"       ",
".......",
"       ",
"       ",
"       "};
