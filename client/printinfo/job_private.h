// Builders shared by the job window and the File Settings dialog: labelled
// setting rows with their change markers, combo boxes, spin boxes, framed
// groups and the image, layout and output settings.
#pragma once

#include "gui_motif.h"  // before the other X headers

#include "gui_objects.h"

namespace jobui {

// A catalogue text of the job window's set.
const char* text(int number, const char* builtIn);
// A new compound string of it (the caller frees it).
XmString xmText(int number, const char* builtIn);

// A managed label with a catalogue text.
Widget label(Widget parent, const char* name, int number, const char* builtIn);
// An unmanaged change marker "<name>" beside a setting.
Widget marker(Widget parent, const char* name);
// A managed horizontal row: a right-aligned label (its width set by
// alignLabels) and, after the caller's field, the marker.
Widget row(Widget page, const char* name, int number, const char* builtIn, Widget* labelOut = nullptr);
// Gives every row label of a page the width of the widest.
void alignLabels(Widget page);
// A CDE combo box, 200 pixels wide, with its fixed first item.
Widget comboBox(Widget parent, const char* name, int fixedNumber, const char* fixedText);
// A numeric spin box from minimum to maximum at position, with the typing
// callback.
Widget spinBox(Widget parent, const char* name, int minimum, int maximum, int position);
// A managed frame with a title label (*title) and a vertical work column.
Widget frame(Widget parent, const char* name, int number, const char* builtIn, Widget* title);
// A vertical page (row-column) in the category pages' form.
Widget page(Widget layers, const char* name);
// A toggle with a catalogue text.
Widget toggle(Widget parent, const char* name, int number, const char* builtIn, bool set = false);
// A picture label from an image file.
Widget picture(Widget parent, const char* name, const char* image);

// The image, layout and output settings of one document: pages 4 to 6 of
// the job window and the three pages of the File Settings dialog.
struct DocumentPages {
  Widget image, layout, output;
  Widget sides_radiobox, sides_items[4], sidesChoice_label, sidesChanged_line;
  Widget imageShift_group_frame, shift_label, imageShift_group, xshift_scale, yshift_scale, shiftChanged_line;
  Widget orientation_group, orientation_pic, orientation_radiobox, Portrait_item, Landscape_item,
      port_rotate_checkbox, port_Rotated_item, land_rotate_checkbox, land_Rotated_item, orientationChanged_line;
  Widget numberUp_radiobox, numberUp_items[4], numberUpChanged_line;
  Widget inputTray_combobox, inputTrayChanged_line;
  Widget finishing_combobox, finishingChanged_line;
  Widget media_combobox, mediaChanged_line;
  Widget docFormat_combobox, docFormatChanged_line;
  Widget copies_spinbox, copiesChanged_line;
};
// Builds the three pages; prefix "" for the job window, "doc_" for the
// dialog, whose copies are "File Copies" up to 9999.
void buildDocumentPages(Widget layers, const char* prefix, bool fileCopies, DocumentPages* pages);

// The sides picture of a toggle (0 Unspecified ... 3 Head-to-Toe).
const char* sidesPicture(int item);
// Frees a combo box's values when it is destroyed.
void comboBoxDestroyObjectData(Widget widget, XtPointer clientData, XtPointer callData);

// The shell of a widget.
Widget shellOf(Widget widget);

}  // namespace jobui
