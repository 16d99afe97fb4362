// The base calls of the print service (libspoolbase): status lists, the
// name service, OIDs and identifier texts, memory blocks, spoolcmd's message
// texts and file paths.
#pragma once

#include "printsvc_types.h"

// ---- status lists ---------------------------------------------------------------
// A new status list (flags: 0): a pointer to its handle, which stays valid
// until the list is deleted (STF_DeleteList(*list)), as a GUI program keeps
// it in GuiStatus.  NULL only when memory runs out.
StatusList* STF_CreateList(int flags);
// Releases the list; values made under it stay valid.  Accepts NULL.
void STF_DeleteList(StatusList status);
// The message of the last failure recorded on the list ("" when none); valid
// until the next call that uses the list.
const char* STF_LastMessage(StatusList status);

// ---- name service -----------------------------------------------------------------
// The records and calls of the name space of servers and their printers,
// queues and devices.  Implemented by the name service of
// client/printsvc/spoolbase/name_service*.cc.
struct NSObject {
  int objectClass;   // NS_CLASS_*
  char* name;        // the object's name ("p1", "p1/device", "alpha")
  char* serverName;  // the name of the server that holds it ("alpha")
};
struct NSListCursorRecord;
using NSCursor = NSListCursorRecord*;
// Starts the name-service client (flags 0, time-out in seconds).  0 success.
int NS_Init(int flags, int timeoutSeconds);
// Starts a listing of every object of `nsClass` (NS_CLASS_PRINTERS: the
// logical printers).  0 and a cursor in *cursor, or negative.
int NS_ListObjectBegin(int nsClass, int flags, NSCursor* cursor);
// The next record (free it with NS_FreeObject); non-zero at the end.
int NS_ListNext(NSCursor cursor, NSObject** object);
// Ends a listing and releases the cursor.
int NS_ListEnd(NSCursor cursor);
// Looks `name` up among the objects of `nsClass` only (NS_CLASS_PRINTERS:
// the logical printers; a server's name is found by the server classes).
// 0 and a new record when found: of the class asked, except that
// NS_CLASS_PRINTERS gives logical-printer records and NS_CLASS_SERVER a
// spooler's or a supervisor's.
int NS_GetObject(int nsClass, const char* name, int flags, NSObject** object);
// Releases a record; accepts NULL.
void NS_FreeObject(NSObject* object);

// ---- OIDs and identifier texts ------------------------------------------------------
inline constexpr size_t OID_SHORT_BUFFER_SIZE = 200;
// Writes the dotted OID of `identifier` into `buffer` (of `size` bytes).
// PS_OK, PS_UNKNOWN_ATTRIBUTE when the registry has no OID for it,
// PS_BAD_ARGUMENT when the buffer is too small.
int OID_LookupShort(AttributeIdentifier identifier, char* buffer, size_t size = OID_SHORT_BUFFER_SIZE);
// The library's text of an Identifier value (or attribute reference) in a
// new block: the text that a hook installed with Identifier2StrSetHook gives,
// else a text made from the registry's name ("job-name" gives "Job Name").
// PS_WRONG_SYNTAX for other values, PS_UNKNOWN_ATTRIBUTE for an identifier
// that nothing knows.
int Identifier2Str(const AttrValue* identifier, char** text);
// A hook that supplies identifier texts (the built-in identifier texts of the
// GUI library); it returns NULL for an identifier it does not know.  The text
// it returns must stay valid (static storage).  NULL removes the hook.
using IdentifierTextHook = const char* (*)(AttributeIdentifier identifier);
void Identifier2StrSetHook(IdentifierTextHook hook);

// ---- memory blocks ------------------------------------------------------------------
// A new block of `size` bytes (at least 1) in *block, zero-filled.
// PS_OK, PS_NO_MEMORY, PS_BAD_ARGUMENT.
int API__Allocate(size_t size, void** block);
// Releases the format of a condition (or any block of this library).
void API__Deallocate(void* block);
// Releases a block handed out by a getter (as free does).  NULL accepted.
void API__Free(void* block);

// ---- spoolcmd's messages ------------------------------------------------------------
// Starts and ends the message service for a program (its name prefixes
// messages that have a source prefix).
int MSG_UsageBegin(const char* program);
int MSG_UsageEnd();
// Copies the text of status identifier `id` (0x3f0065 to 0x3f00a0) of
// catalogue set `set` (2) into `buffer` (of `size` bytes, terminated,
// shortened to fit) and its length into *length.  PS_OK; PS_NOT_FOUND for an
// unknown id (the buffer then holds "Unknown message 0x3f00NN.").
int MSG_GetUnformatted(int set, unsigned long id, int flags, size_t size, size_t* length, char* buffer);
// The source prefix of messages ("spoolcmd" after MSG_UsageBegin).
const char* MSG_SourcePrefix();

// ---- file paths ---------------------------------------------------------------------
// File names pass through these as spoolcmd's attribute files need them.
// `size` counts the terminator (length + 1).  The converted or reverted name
// is a new block (released with free/API__Free), its length without the
// terminator in *length.  Here both forms are the name itself (Linux paths
// need no conversion); a name holding a NUL before its end fails.
int FA_ConvertFilePath(const char* name, size_t size, char** converted, size_t* length);
int FA_RevertFilePath(const char* name, size_t size, char** reverted, size_t* length);
// PS_OK with *search non-zero when the name is a plain file name (no "/")
// to be searched along PDPATH; zero for a path (absolute or with a "/").
// PS_BAD_ARGUMENT for an empty name.
int FA_CheckFilePath(const char* name, size_t length, int* search);
