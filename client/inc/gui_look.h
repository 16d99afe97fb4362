// Widget look and pictures of the client GUI library: the read-only look of
// settings widgets, the state picture of a print object, labels recreated as
// icons, frame titles, and lists of object references.
#pragma once

#include "gui_motif.h"
#include "gui_objects.h"
#include "printreq.h"

struct ObjectPointer;  // gui_query.h
struct Query;          // gui_query.h

// ---- read-only and editable looks ----------------------------------------------

// Makes a settings widget look and behave read-only, by its exact class:
// push buttons flat, spin boxes without arrows, combo boxes not editable
// with their list inert, texts not editable on the parent's background,
// row-columns and toggles no longer reacting (their translations kept in
// XmNuserData), scales insensitive; labels and other classes are left alone.
void GUI_makeFlat(Widget widget);
// Gives the widget its parent's background colour.
void GUI_setBackgroundColor(Widget widget);
// The parent's background, not editable, no insertion cursor shown.
void GUI_setTextReadOnly(Widget text);
// The background of colourSource, editable, insertion cursor shown.
void GUI_setTextEditable(Widget text, Widget colourSource);

// ---- state pictures ---------------------------------------------------------------

// The length of the buffer that holds a state picture's file name.
inline constexpr int STATE_ICON_NAME_SIZE = 30;
// Chooses the state picture of the object from its values (any may be
// NULL): *fileName gets a new malloc'd buffer of STATE_ICON_NAME_SIZE bytes
// ("stop.t.pm", "held.t.pm", "caut.t.pm", "busy.t.pm", "idle.s.pm" or
// "dflt.t.pm") that the caller frees: 1.  Objects of kinds other than 0 to
// 4 and 8 get none (*fileName is left as it was): 0.
int GUI_GetStateIconFromAttributes(StatusList status, const ObjectInstance* object, void* unused,
                                    const AttrValue* state, const AttrValue* enabled, const AttrValue* message,
                                    const AttrValue* printerName, char** fileName);
// The same with the values read from the query's request that holds the
// object: its state attribute (the status sort key's), enabled (869, not for
// jobs), the printer name (649, logical printers) and the printer message
// (721, physical printers).
void GUI_GetStateIcon(StatusList status, Query* query, const ObjectInstance* object, void* unused, ObjectKind kind,
                      char** fileName);
// Reads the given attributes of the request's current object (positioned on
// object when one is given) and shows the chosen state picture in the icon.
void GUI_UpdateIconState(Widget icon, AttributeIdentifier stateAttribute, AttributeIdentifier enabledAttribute,
                         AttributeIdentifier nameAttribute, const ObjectInstance* object, RequestHandle request);

// ---- pictures from image files ------------------------------------------------------

// labelPixmap and iconMask of a GuiIcon from an image file (the unspecified
// pixmap when it does not load).
void SetIconGraphic(Widget icon, const char* imageFile);
// statePixmap and stateIconMask of a GuiIcon from an image file.
void SetIconState(Widget icon, const char* imageFile);
// Replaces the label *label by a managed GuiIcon "obj_pic" in its place
// (same parent, form attachments, position and size) showing the image;
// *label gets the new widget.
void GUI_RecreateLabelAsIcon(Widget* label, const char* imageFile);

// ---- form attachments ----------------------------------------------------------------

// Attaches the sides of a form's child to the form at these offsets; -1
// leaves a side as it is.
void GUI_AttachToForm(Widget w, int top, int left, int right, int bottom);
// Puts the child below `above`, `offset` pixels apart.
void GUI_AttachBelow(Widget w, Widget above, int offset);
// A label at the form's left, centred on the field that stands right of it.
void GUI_AttachBesideField(Widget label, Widget field);
// A tab set of `count` tabs filling a dialog's form (8 pixels in, 4 at the
// bottom); its page form.  The labels stay the caller's.
Widget GUI_CreateDialogTabs(Widget form, const char* name, XmString* labels, int count,
                            void (*callback)(Widget pageForm, XtPointer data, int activeTab), XtPointer data);

// ---- labelled widgets -----------------------------------------------------------------

// A managed widget of the label class `kind` (label, push button, toggle) showing
// `text`, which it frees once the widget holds its own copy.
Widget GUI_CreateTextWidget(WidgetClass kind, Widget parent, const char* name, XmString text);

// ---- frames and shells ---------------------------------------------------------------

// Replaces *widget by an unmanaged label "frame_label" with its label text,
// as the frame's title child; *widget gets the label.
void AddSelfAsFrameLabel(Widget frame, Widget* widget);
// The same with a toggle button "frame_label" (indicator on, not set).
void AddSelfAsFrameToggle(Widget frame, Widget* widget);
// The first shell among the widget and its ancestors; NULL for NULL.
Widget GetShellWidget(Widget widget);

// ---- lists of object references --------------------------------------------------------

// Shows the object references of an attribute of the pointer's object in the
// list and keeps them (as an OIList of instances of `kind`) in the list's
// XmNuserData, replacing what was there; returns their number.  When they
// cannot be read the list keeps an empty OIList and 0 is returned.
int PopulateList(Widget list, ObjectPointer* pointer, AttributeIdentifier attribute, ObjectKind kind);
// Removes every item, destroys the OIList in XmNuserData and clears it.
void DeleteList(Widget list);
