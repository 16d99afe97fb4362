// The busy cursor on Xvfb: on and off over a shell, nothing before the shell
// has a window.
#include "fixtures.h"
#include "../dtb/x_test_app.h"

#include "busy.h"

#include <Xm/PushB.h>

TEST(BusyCursor, OnAndOffOverTheShellOfAWidget) {
  auto& app = tavelin::test::xTestApp();
  Widget button = XtVaCreateManagedWidget("button", xmPushButtonWidgetClass, app.toplevel, NULL);
  _DtTurnOnHourGlass(button);  // no window yet: nothing happens
  EXPECT_FALSE(dt_HourGlassIsOn(button));
  XtRealizeWidget(app.toplevel);
  _DtTurnOnHourGlass(button);
  EXPECT_TRUE(dt_HourGlassIsOn(app.toplevel));
  _DtTurnOnHourGlass(app.toplevel);  // not counted
  _DtTurnOffHourGlass(button);
  EXPECT_FALSE(dt_HourGlassIsOn(button));
  XSync(app.display, False);
}
