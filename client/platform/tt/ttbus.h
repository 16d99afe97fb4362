/* The tt_* messaging calls of the suite, carried over the D-Bus session bus.
 * A notice is a signal on NOTICE_PATH / NOTICE_INTERFACE whose member is the
 * operation name, with the arguments int32, string and an optional string. */
#ifndef TAVELIN_TTBUS_H
#define TAVELIN_TTBUS_H

#ifdef __cplusplus
extern "C" {
#endif

/* Where every notice travels on the bus (see also ttbus_send_notice). */
#define TTBUS_NOTICE_PATH "/org/tavelin/Notice"
#define TTBUS_NOTICE_INTERFACE "org.tavelin.Notice"

/* Results.  Values up to TT_WRN_LAST are success or warnings; every value
 * above it is an error. */
typedef enum {
  TT_OK = 0,
  TT_WRN_LAST = 1024,
  TT_ERR_NOMP = 1025,     /* no session bus can be reached */
  TT_ERR_PROCID = 1026,   /* the connection is not open */
  TT_ERR_POINTER = 1027,  /* a handle or pointer that is not valid */
  TT_ERR_NUM = 1028,      /* no argument with that number */
  TT_ERR_VTYPE = 1029,    /* an argument or text of the wrong type */
  TT_ERR_SESSION = 1030,  /* not the session this process is connected to */
  TT_ERR_NOMEM = 1031,    /* out of memory */
  TT_ERR_OP = 1032,       /* an operation name the bus cannot carry */
  TT_ERR_CATEGORY = 1033, /* a category the layer does not offer, or none */
  TT_ERR_SCOPE = 1034,    /* a scope the layer does not offer, or none */
  TT_STATUS_LAST = 1035
} Tt_status;

/* Patterns only observe: notices are never handled or answered. */
typedef enum { TT_CATEGORY_UNDEFINED = 0, TT_OBSERVE = 1 } Tt_category;
/* The session (the user's session bus) is the only scope. */
typedef enum { TT_SCOPE_NONE = 0, TT_SESSION = 1 } Tt_scope;

typedef struct ttbus_message* Tt_message;
typedef struct ttbus_pattern* Tt_pattern;

/* Error pointers: a call that returns a pointer returns, on failure, a
 * pointer that tt_pointer_error decodes; it reads as an empty string. */
Tt_status tt_pointer_error(const void* pointer);
/* TT_OK for a value >= 0, otherwise the status -value. */
Tt_status tt_int_error(int value);
/* A fixed text for a status, in the current storage (see tt_mark). */
char* tt_status_message(Tt_status status);

/* The session: the bus address this process would join. */
char* tt_default_session(void);
Tt_status tt_default_session_set(const char* session_id);
Tt_status tt_session_join(const char* session_id);

/* Opens the connection; returns this process's id on the bus. */
char* tt_open(void);
/* Closes the connection's descriptors; safe inside a signal handler. */
Tt_status tt_close(void);
/* A descriptor that is readable exactly while a message may be received
 * (negative status when not open). */
int tt_fd(void);

Tt_pattern tt_pattern_create(void);
Tt_status tt_pattern_category_set(Tt_pattern pattern, Tt_category category);
Tt_status tt_pattern_scope_add(Tt_pattern pattern, Tt_scope scope);
Tt_status tt_pattern_op_add(Tt_pattern pattern, const char* operation);
Tt_status tt_pattern_register(Tt_pattern pattern);

/* The next notice that a registered pattern observes; NULL when none is
 * waiting, an error pointer when the connection is not open or lost. */
Tt_message tt_message_receive(void);
char* tt_message_op(Tt_message message);
Tt_status tt_message_arg_ival(Tt_message message, int n, int* value);
/* Argument n as a string; an error pointer when there is no argument n,
 * NULL when it is present without a value (an empty string array). */
char* tt_message_arg_val(Tt_message message, int n);
Tt_status tt_message_destroy(Tt_message message);

/* Storage: every string the calls return stays valid until the storage is
 * released back to a mark taken before it, or until tt_free. */
int tt_mark(void);
void tt_release(int mark);
void tt_free(char* pointer);

/* Sends a notice of `operation` into the default session: argument 0
 * `event`, argument 1 `object`, argument 2 `text` (left out when NULL).
 * The notices one process sends arrive in the order it sent them. */
Tt_status ttbus_send_notice(const char* operation, int event, const char* object, const char* text);

#ifdef __cplusplus
}
#endif

#endif
