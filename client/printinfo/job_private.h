// Builders shared by the job window and the File Settings dialog: labelled
// setting rows with their change markers, combo boxes, spin boxes, framed
// groups and the image, layout and output settings.
#pragma once

#include "gui_motif.h"  // before the other X headers

#include "gui_objects.h"
#include "job.h"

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

using DocumentPages = DocumentPageWidgets;
// Builds the three pages; prefix "" for the job window, "doc_" for the
// dialog, whose copies are "File Copies" up to 9999.
void buildDocumentPages(Widget layers, const char* prefix, bool fileCopies, DocumentPages* pages);

// The category buttons' column, a separator and the pages' container in a
// settings pane ("<prefix>settings_group", ...).
void categoryColumns(Widget pane, const char* prefix, Widget* group, Widget* separator, Widget* layers);
// The sides picture of a toggle (0 Unspecified ... 3 Head-to-Toe).
const char* sidesPicture(int item);
// Frees a combo box's values when it is destroyed.
void comboBoxDestroyObjectData(Widget widget, XtPointer clientData, XtPointer callData);

// The shell of a widget.
Widget shellOf(Widget widget);

}  // namespace jobui
