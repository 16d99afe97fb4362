// Operations on one object (pause, resume, cancel, release, resubmit, ...),
// modify and set requests, the user's privilege bits and the server a
// request is addressed to.
#pragma once

#include "gui_query.h"
#include "gui_values.h"  // GUI_OPERATION_NOT_MADE (-998), GUI_NO_OBJECT (-87)
#include "printreq.h"

// CC_GetRequestServer: the request has no server yet.
inline constexpr int REQUEST_HAS_NO_SERVER = 9;

// PrivilegeBits of the user on an object.
inline constexpr int PRIVILEGE_VIEW = 1;
inline constexpr int PRIVILEGE_OPERATE = 2;
inline constexpr int PRIVILEGE_ADMINISTER = 4;
inline constexpr int PRIVILEGE_OWNER = 8;

// The operation calls take the address of a request handle last: with an
// address the request (submitted or not) is handed back and the caller
// reads its conditions and closes it; with NULL it is closed here.  The
// result is CC_SubmitRequest's (0 success), or -998 when nothing was sent.
int GUI_Op(StatusList status, const ObjectInstance* object, RequestType type, RequestHandle* request);
int GUI_Resubmit(StatusList status, const ObjectInstance* targetPrinter, const ObjectInstance* moved,
                 RequestHandle* request);
// Releases a held job (job-hold False); other objects: -998, nothing sent.
int GUI_Release(StatusList status, const ObjectInstance* job, RequestHandle* request);
// Sets a job's retention period to 0; other objects: -998, nothing sent.
int GUI_ResetRetentionPeriod(StatusList status, const ObjectInstance* job, RequestHandle* request);
int GUI_Shutdown(StatusList status, const ObjectInstance* object, RequestHandle* request);

// A modify request (jobs, documents) or set request (other classes)
// addressed to the object.  -87 for NULL; else the first failing status, 0.
int ModifyObject(RequestHandle* request, const ObjectInstance* object);
// Set one attribute (value adopted; NULL: no value of `syntax`) and its
// operation: add 1, remove 2, replace 0; default 3 never has a value.
int ModifyAddAttr(RequestHandle request, AttributeIdentifier attribute, ObjectClass objectClass, AttrValue* value,
                  ValueSyntax syntax);
int ModifyRemoveAttr(RequestHandle request, AttributeIdentifier attribute, ObjectClass objectClass,
                     AttrValue* value, ValueSyntax syntax);
int ModifyReplaceAttr(RequestHandle request, AttributeIdentifier attribute, ObjectClass objectClass,
                      AttrValue* value, ValueSyntax syntax);
int ModifySetAttrToDefault(RequestHandle request, AttributeIdentifier attribute, ObjectClass objectClass,
                           ValueSyntax syntax);

// Reads the user's privilege bits on the object into its privilege field:
// 1 (also when the server answers -61: privilege 0); 24 when the query
// failed otherwise; 4 when the values could not be read.
int GetPrivilegeLevel(StatusList status, ObjectInstance* object);
int GetPrivilegeLevelFromQuery(StatusList status, Query* query, ObjectInstance* object, int byObject);
int GetPrivilegeLevelFromDPAHandle(StatusList status, RequestHandle request, ObjectInstance* object, int byObject);
// 1044 1, 1045 3, 1046 7, 1047 9: the last matching value wins; none 0.
int AVToPrivLevel(StatusList status, ObjectInstance* object, AttrValue** values, int count);

// A new SimpleName of the request's server (made under the request's own
// status list): 0; 9 when it has none yet (*server NULL then and on failure).
int CC_GetRequestServer(RequestHandle request, AttrValue** server);
