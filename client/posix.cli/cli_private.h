// The shared state, status identifiers and tables of spoolcmd, and the entry
// points of its request flow, operands and reports.  The option letters and
// the grammars (-x, -X, -r, -f) declare theirs in cli_parse.h.
#pragma once

#include <deque>
#include <string>

#include "attribute_registry.h"  // the OIDs of the request settings
#include "printsvc_types.h"

// ---------------------------------------------------------------------------
// Status identifiers.  Every step of a run returns one; CLI_SUCCESS means
// success.  A status that decides the run gives the exit status
// CLI_SUCCESS - status (CLI__ErrHandler); the message text of each comes from
// the library's catalogue (GetMsgText).
using CliStatus = int;

inline constexpr CliStatus CLI_SUCCESS = 0x3f007d;
inline constexpr CliStatus CLI_LIBRARY_FAILED = 0x3f007c;     // a request step failed; the library's message is shown
inline constexpr CliStatus CLI_TOO_MANY_OPERANDS = 0x3f007b;  // promote with more than one operand
inline constexpr CliStatus CLI_NOTHING_FOUND = 0x3f007a;      // a list or query found no object
inline constexpr CliStatus CLI_NOT_ALLOWED = 0x3f0079;        // an operator or qualifier the command does not allow
inline constexpr CliStatus CLI_FILE_NOT_FOUND = 0x3f0078;     // the attribute file was not found
inline constexpr CliStatus CLI_NO_COMMAND = 0x3f0077;         // the program name matches no command
inline constexpr CliStatus CLI_NO_OPERAND = 0x3f0076;         // no operand where one is required
inline constexpr CliStatus CLI_NOTHING_LEFT_OF_OPERATOR = 0x3f0075;  // "&&" or "||" with nothing on its left
inline constexpr CliStatus CLI_NOTHING_TO_NEGATE = 0x3f0074;  // "!" with nothing to negate
inline constexpr CliStatus CLI_UNBALANCED = 0x3f0073;         // unbalanced braces or parentheses
inline constexpr CliStatus CLI_BAD_RELATION = 0x3f0072;       // a relational or logical operator that does not exist
inline constexpr CliStatus CLI_EMPTY_NAME = 0x3f0071;         // an empty attribute name
inline constexpr CliStatus CLI_NO_TOKEN_MEMORY = 0x3f0070;    // no memory for a token
inline constexpr CliStatus CLI_NOT_WITHOUT_PAREN = 0x3f006f;  // "!" not followed by "("
inline constexpr CliStatus CLI_EMPTY_FILTER = 0x3f006e;       // an empty filter expression
inline constexpr CliStatus CLI_VALUE_MISSING = 0x3f006d;      // a value missing or not closed
inline constexpr CliStatus CLI_VALUE_AFTER_DEFAULT = 0x3f006b;  // a value after "=="
inline constexpr CliStatus CLI_PSEUDO_OPERATOR = 0x3f006a;    // a pseudo attribute with an operator other than "="
inline constexpr CliStatus CLI_BAD_OPERATOR = 0x3f0069;       // an attribute-expression operator that does not exist
inline constexpr CliStatus CLI_NO_MEMORY = 0x3f0068;          // no memory, a failed conversion or a read error
inline constexpr CliStatus CLI_BAD_REQUESTED_LIST = 0x3f0067; // a requested-attribute list that is not allowed
inline constexpr CliStatus CLI_BAD_OPTION = 0x3f0065;         // a bad option letter or a missing argument ("%s": the letter)

inline constexpr CliStatus CLI_MSG_SOURCE_PREFIX = 0x3f00a0;  // the source prefix of a message line

// The program's version, printed by -V.
inline constexpr const char* CLI_VERSION = "1.2-06";

// ---------------------------------------------------------------------------
// The command table: a row is chosen when its name part occurs in the last
// path component of the program's name (CLI__FindCommand); rows are tried in
// this order.  The operation is the RequestType of the command's requests and
// indexes opFlags.
struct CommandEntry {
  const char* namePart;
  RequestType operation;
};
inline constexpr int CLI_COMMAND_COUNT = 17;
extern const CommandEntry cmdStrings[CLI_COMMAND_COUNT];

// The getopt option string of each operation, indexed by RequestType.
extern const char* const opFlags[REQUEST_TYPE_COUNT];

// The row of cmdStrings whose name part the program name holds, or -1 when
// none does.
int CLI__FindCommand(const char* programName);

// The run in progress: the row of the command table, its operation and the
// request being built (NULL before the first is opened and after the last is
// closed).  Set by CLI__Main.
extern int CLI__CommandIndex;
extern RequestType CLI__Operation;
extern RequestHandle CLI__CurrentRequest;

// ---------------------------------------------------------------------------
// OIDs that the flow, the operands, the reports and the grammars share.
// (The request settings that the library honours, OID_REQUESTED_ATTRIBUTES,
// the OID_PRESET_*, OID_OBJECT_CLASS and OID_INCLUDE_DOCUMENTS, are the
// library's: attribute_registry.h.)
inline constexpr const char* OID_REPORT_STYLE = "1.2.840.424242.1.7.0.8";
inline constexpr const char* OID_REPORT_HEADINGS = "1.2.840.424242.1.7.0.2";
inline constexpr const char* OID_VALUE_FALSE = "1.2.840.424242.1.6.209.0";  // also: headings off
inline constexpr const char* OID_VALUE_TRUE = "1.2.840.424242.1.6.209.1";

// Report class indexes (Obj_Class_OID of report_classes.cc).
inline constexpr int CLASS_INDEX_JOB = 0;
inline constexpr int CLASS_INDEX_DOCUMENT = 1;
inline constexpr int CLASS_INDEX_PRINTER = 2;
inline constexpr int CLASS_INDEX_SERVER = 3;
inline constexpr int CLASS_INDEX_QUEUE = 4;
inline constexpr int CLASS_INDEX_INITIAL_JOB = 5;
inline constexpr int CLASS_INDEX_INITIAL_DOCUMENT = 6;
inline constexpr int CLASS_INDEX_COUNT = 7;  // also "a class none of the seven"
// CLI__Report's kind for "the class of the request".
inline constexpr int REPORT_KIND_REQUEST_CLASS = 19;

// ---------------------------------------------------------------------------
// Request flow (request_flow.cc, submit.cc, error_handler.cc, help.cc).

// The whole run of one command; ends the process with its exit status.
[[noreturn]] void CLI__Main(RequestType operation, int argc, char** argv);

// Adds the filters and settings of the operation, submits the request (list
// and query again while answers come) and reports each answer.  Returns
// CLI_SUCCESS, or the status of the failing step.
CliStatus SubmitToServer(RequestHandle request, RequestType operation, int filterGiven,
                         int filtersCancelled);
// The filters and settings that SubmitToServer adds before it submits (again
// on a request that has them changes nothing).  CLI_SUCCESS, or the status
// of the failing step.
CliStatus PrepareSubmit(RequestHandle request, RequestType operation, int filterGiven, int filtersCancelled);

// Reports one status on standard error (text: the operand, or the option
// letter of CLI_BAD_OPTION; may be NULL) and returns its exit status.  When
// exitStatus is given and still holds 0, it takes that exit status.
int CLI__ErrHandler(RequestHandle request, CliStatus status, const char* text, int* exitStatus);

// The catalogue text of a status or help identifier ("" when it has none).
std::string GetMsgText(CliStatus id);
// The source prefix of every message line.
std::string ErrorSource2Str();
// Prints the command's help texts on standard output.
void PrintHelp(RequestType operation);

// The requests of a list's or query's later operands, made and fetched
// ahead while the current operand is submitted and reported
// (operand_fetches.cc).  The operand loop takes each in operand order and
// submits it as it would have submitted the one it makes itself.
class OperandFetches {
 public:
  OperandFetches(RequestType operation, int filtersCancelled)
      : operation_(operation), filtersCancelled_(filtersCancelled) {}
  ~OperandFetches();  // closes the requests not taken
  OperandFetches(const OperandFetches&) = delete;
  OperandFetches& operator=(const OperandFetches&) = delete;

  // True when the operation's operands are fetched ahead.
  static bool applies(RequestType operation);
  // Makes and fetches the requests of the operands after argv[idx] (up to a
  // few ahead), the first from current, which names argv[idx] and holds the
  // submit's settings.  A request that cannot be made or fetched is left to
  // the loop, and so are all after it.
  void fillAhead(RequestHandle current, char** argv, int idx, int argc);
  // The request made ahead for argv[idx], now the caller's; NULL when there
  // is none.
  RequestHandle take(int idx);

 private:
  struct Ahead {
    int idx;
    RequestHandle request;
  };
  const RequestType operation_;
  const int filtersCancelled_;
  std::deque<Ahead> ahead_;
  bool stopped_ = false;
};

// ---------------------------------------------------------------------------
// Operands and documents (operands.cc, documents.cc).

// Names the object or objects of this request from argv[*idx] on; for print
// the documents.  Reports CLI_LIBRARY_FAILED and CLI_TOO_MANY_OPERANDS
// itself; the caller reports CLI_NO_OPERAND.  Moves *idx only for resubmit.
CliStatus CLI__SetInstances(RequestHandle request, RequestType operation, char** argv, int* idx,
                            int* exitStatus);

// Names the one object of a list or query request (and the class it lists)
// from an operand; the library's result, reported by no one.
int CLI__SetListOperand(RequestHandle request, RequestType operation, const char* operand);

// Streams standard input into the request's current document: 0 when all of
// it went in, the library's non-zero result of a failed push, -21 on a read
// error.
int PushDocFromStdin(RequestHandle request);

// ---------------------------------------------------------------------------
// Reports (report_*.cc).

// Before a list or query is submitted: sets the attributes to ask for.
CliStatus CLI__SetReportAttrs(RequestHandle request, RequestType operation);
// After a successful submit: prints one report (kind REPORT_KIND_REQUEST_CLASS
// or a class index).
CliStatus CLI__Report(RequestHandle request, RequestType operation, int kind);
// 1 when a list or query of jobs asks to include each job's documents.
int CLI__ContainsIncObj(RequestHandle request, RequestType operation);

// The class index of the objects the command reports (CLASS_INDEX_COUNT for a
// class none of the seven, -1 on a library failure); scratch is a list
// request used to translate names.
int GetObjectClass(RequestHandle request, RequestHandle scratch, RequestType operation);

// Matches the request's setting settingOid against candidates[0..n-1] (a NULL
// entry also ends them): the index of the first that names the same thing,
// the number of candidates when none does or the request lacks the setting,
// -1 on a library failure.
int DelocalizeAttr(RequestHandle request, RequestHandle scratch, const char* settingOid,
                   const char* const* candidates, int n);
