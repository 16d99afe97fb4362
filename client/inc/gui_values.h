// Attribute values in the client GUI library: reading them out of submitted
// requests and queries, their display texts, making values from texts and
// numbers, conversions between syntaxes, and identifier texts.
//
// Every text handed out here is a block the caller frees with free; a NULL
// text means the value has no text.  Values handed out are the caller's
// (CC_AVDel).  Library statuses are passed back as they come (0 success,
// PS_ABSENT -5 for an attribute the object lacks).
#pragma once

#include <nl_types.h>

#include "gui_objects.h"
#include "identifier_texts.h"
#include "printsvc_types.h"

struct Query;          // gui_query.h
struct ObjectPointer;  // gui_query.h
// Motif's compound string, declared as Xm/Xm.h declares it.
typedef union __XmStringRec* XmString;

// The two globals that each GUI program defines at start-up: the
// process-wide status list (the library passes *GuiStatus) and the shared
// catalogue tavelin.cat ((nl_catd) -1 when it could not be opened: the
// built-in texts stand then).
extern StatusList* GuiStatus;
extern nl_catd Gui_msg_catd;

// Results of the GUI layer's own operations.
using GuiResultCode = int;
inline constexpr GuiResultCode GUI_SUCCESS = 1;
inline constexpr GuiResultCode GUI_FAILURE = 2;
inline constexpr GuiResultCode GUI_NO_VALUE_MADE = 13;
// Negative results of the GUI layer.
inline constexpr int GUI_NO_OBJECT = -87;
inline constexpr int GUI_OBJECT_NOT_IN_QUERY = -88;
inline constexpr int GUI_OPERATION_NOT_MADE = -998;

// All values of one attribute of one object: a malloc'd array of values
// with a separate count, NULL when the count is 0; freed with GUI_FreeAVList.
using AVList = AttrValue**;

// The values behind the items of a combo box or a list (kept in the
// widget's XmNuserData): item p > fixed stands for values[p - fixed - 1].
struct WidgetValueData {
  AttrValue** values;  // each owned by the record; NULL when count is 0
  int count;
  int fixed;  // leading items that stand for no value (0 for lists)
};

// ---- reading values ------------------------------------------------------------
// Positions `request` on `object` when one is given, finds the attribute in
// `group` (GROUP_REQUEST or GROUP_OBJECT) and reads its first value.  The
// status of the first failing call, or 0; *value NULL on failure.
int GUI_DPAToAV(StatusList status, RequestHandle request, const ObjectInstance* object, ObjectClass objectClass,
                int group, AttributeIdentifier attribute, AttrValue** value);
// All values of the attribute.  The status of the last library call; NULL
// and 0 when nothing was read.
int GUI_DPAToAVList(StatusList status, RequestHandle request, const ObjectInstance* object,
                    ObjectClass objectClass, int group, AttributeIdentifier attribute, AVList* values, int* count);
// GUI_DPAToAVList on the current result object (group 2).
int GUI_DPAToWidget(StatusList status, RequestHandle request, const ObjectInstance* object,
                    AttributeIdentifier attribute, ObjectClass objectClass, AVList* values, int* count);
// The first value from the query's request that holds the object (without
// an object: the request at the walk cursor); -88 when there is none, and
// *value is left untouched then.
int GUI_QueryToAV(StatusList status, Query* query, const ObjectInstance* object, ObjectClass objectClass,
                  AttributeIdentifier attribute, AttrValue** value);
int GUI_QueryToAVList(StatusList status, Query* query, const ObjectInstance* object, ObjectClass objectClass,
                      AttributeIdentifier attribute, AVList* values, int* count);
// The first value of the attribute of the ObjectPointer's object, or NULL.
AttrValue* GUI_ExtractValue(StatusList status, const ObjectPointer* pointer, AttributeIdentifier attribute);
// The 0-based index of the first value equal to `value`, -1 when none or
// when count is below 1.
int GUI_FindAttr(StatusList status, const AttrValue* value, AttrValue* const* values, int count);
// Deletes each value and frees the array; NULL does nothing.
void GUI_FreeAVList(StatusList status, AVList values, int count);
// 1 when the object's enabled attribute (869) is True (a query of its own),
// 0 otherwise.
int GUI_IsEnabled(StatusList status, const ObjectInstance* object);
// 1 when the object's first value of `attribute` equals `expected` (as a
// Realization for 652, a Boolean for 869, else an Identifier); 0 otherwise.
int GUI_IsAttribute(StatusList status, Query* query, const ObjectInstance* object, AttributeIdentifier attribute,
                    ObjectClass objectClass, int expected);

// ---- texts of values ------------------------------------------------------------
// The display text of a value by its syntax; 0, or a library status.
int GUI_DPAToText(StatusList status, const AttrValue* value, char** text);
// A localized XmString of that text; NULL when there is none.
int GUI_DPAToXmString(StatusList status, const AttrValue* value, XmString* string);
// Boolean, Cardinal, DeltaTime, Integer, MaximumInteger, PositiveInteger,
// Sides and Priority into *number; other syntaxes leave it unchanged.
int GUI_DPAToInteger(StatusList status, const AttrValue* value, int* number);
// The decimal text of a number in a new block; 0 success.
int GUI_IntegerToString(int number, char** text);
// A copy of a simple name's bytes when its code set is 1, 3 or 5, else NULL.
int GUI_SimpleNameToString(StatusList status, const AttrValue* value, char** text);
// The display text of an attribute or value identifier: tavelin.cat set 1
// (built-in text as default), then the library's own text; "missing
// message" when nothing knows it.  0, or the library's status.
int GUI_StateToText(AttributeIdentifier identifier, char** text);
int GUI_SHOIDToXmString(AttributeIdentifier identifier, XmString* string);
// The library's text of an identifier (Identifier2Str); NULL on failure.
int GUI_LookupIdentifier(AttributeIdentifier identifier, char** text);

// ---- making values (1 success, 13 the value cannot be made) ----------------------
GuiResultCode GUI_TextToDPA(StatusList status, const char* text, AttrValue** value, ValueSyntax syntax);
GuiResultCode GUI_IntegerToDPA(StatusList status, int number, AttrValue** value, ValueSyntax syntax);
GuiResultCode GUI_BooleanToDPA(StatusList status, int flag, AttrValue** value);
// A value made from its text by the library's own parser; on failure the
// request's first warning or error text in *message (NULL when none; the
// caller frees it).  Returns the status.
int GUI_LookupValue(StatusList status, ObjectClass objectClass, AttributeIdentifier attribute, const char* text,
                    AttrValue** value, char** message);

// ---- conversions between syntaxes -------------------------------------------------
// Converts every value of a "supported" attribute into `target` syntax, in
// place (values, count and the array are replaced).  1, or 13 when a value
// had no rule for the target; a NULL record gives 1.
GuiResultCode GUI_ConvertDatatypes(StatusList status, WidgetValueData* data, ValueSyntax target);
int DistNameString2SimpleName(StatusList status, const AttrValue* value, AttrValue** simpleName);
int SimpleName2DistNameString(StatusList status, const AttrValue* simpleName, AttrValue** value);
int NameOrOID2PageMediaSelect(StatusList status, const AttrValue* value, AttrValue** result);
int NameOrOID2Finishing(StatusList status, const AttrValue* value, AttrValue** result);
// The 0-based position of the value's identifier in the attribute's row
// (plex 689: Simplex 0, Duplex 1, Tumble 2) in *index, -1 when the
// attribute has no row or the identifier is not in it.
int IdToInteger(StatusList status, AttributeIdentifier attribute, const AttrValue* value, int* index);
