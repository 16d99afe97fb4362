/* XPM */
static char * folder_clsd_s_pm[] = {
"7 7 2 1",
" 	c None",
".	c #223333",
"   .   ",
"   .   ",
"   .   ",
".......",
"   .   ",
"   .   ",
"   .   "};
