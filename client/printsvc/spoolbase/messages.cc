// The message texts of spoolcmd's status identifiers, its commands' help
// texts and the source prefix of its message lines (MSG_ calls).
#include <cstdio>
#include <cstring>
#include <string>

#include "spoolbase.h"

namespace {

// Looks up the text of a status or help identifier and copies it, terminated and cut to fit, into
// the caller's buffer. The texts sit in one constant table; the exception is the source prefix, a
// string held for the whole process that MSG_UsageBegin changes and that MSG_SourcePrefix and
// MSG_GetUnformatted read. A program must therefore call MSG_UsageBegin with its name first, or
// its prefix reads "spoolcmd:". Placeholders such as %s stay in the text for the caller to fill.
struct MessageText {
  unsigned long id;
  const char* text;
};

// Common option lines of the help texts.
#define OPT_CLASS "  -c class      the class of the objects (job, printer, server, queue, ...)\n"
// These macros must stay plain string literals, because the table joins them with their neighbours
// by literal concatenation. Each ends in a newline, so they can follow one another in any order.
#define OPT_MESSAGE "  -m message    a message to go with the operation\n"
#define OPT_EXPRESSION "  -x attributes attribute expressions: name=value, name+=value, name-=value, name==\n"
// The examples of -x are each command's own, so that each works as printed.
#define OPT_EXPRESSION_JOB "  -x attributes attribute expressions, such as 'job-name=report copy-count=2'\n"
#define OPT_EXPRESSION_PRINTER "  -x attributes attribute expressions, such as 'printer-locations=Lab'\n"
// For pdls and pdq, the two commands that 0x3f0067 allows a list of requested attributes.
#define OPT_EXPRESSION_LIST \
  "  -x attributes attribute expressions, such as 'requested-attributes=job-name current-job-state'\n"
#define OPT_FILE "  -X file       read attribute expressions from a file (searched along PDPATH)\n"
// In the help texts -g, -r and -s go together: a command that offers this line offers the report
// and style lines too.
#define OPT_HEADINGS "  -g            leave out the headings of the report\n"
// pdrm spells out its own -r line, since there the option takes a retention time.
#define OPT_REPORT "  -r attributes attributes to report: brief, verbose, all, none or a list\n"
#define OPT_STYLE "  -s style      report style: columns or lines\n"
// Closes the option list of each command; where the help is split over several ids, the last piece
// carries it.
#define OPT_HELP_VERSION "  -h            show this help;  -V  show the version\n"

// Help for one command may be split over consecutive ids that read in order: pdresume has its
// usage in 0x3f0098, its purpose in 0x3f0099 and its options in 0x3f009a and 0x3f009b. Moving text
// between ids changes what a caller gets for each. Help pieces end in a newline, status texts do
// not. The search does not depend on the order, but a repeated id would hide the later entry.
const MessageText kMessages[] = {
    {0x3f0064, "an attribute file names itself, directly or through the files it names"},
    {0x3f0065, "unknown option or missing option argument: %s"},
    {0x3f0066, "the command line could not be read"},
    {0x3f0067, "bad list of requested attributes: a preset (brief, verbose, all, none) must stand alone, "
               "and only pdls and pdq take a list of attributes"},
    {0x3f0068, "out of memory, or a text that is not valid in the current locale"},
    {0x3f0069, "bad operator in an attribute expression: use =, ==, += or -="},
    {0x3f006a, "the attributes for files, filters and requested attributes take only the operator ="},
    {0x3f006b, "no value may follow == (it sets the attribute to its default)"},
    {0x3f006c, "bad qualifier in an attribute expression"},
    {0x3f006d, "a value is missing, or a quoted value is not closed"},
    {0x3f006e, "the filter expression is empty"},
    {0x3f006f, "! must be followed by ( in a filter expression"},
    {0x3f0070, "out of memory while reading an expression"},
    {0x3f0071, "an attribute name is missing"},
    {0x3f0072, "unknown operator in a filter expression: use <=, >=, ==, *, =*, *=*, *=, ~=, &&, || or !"},
    {0x3f0073, "unbalanced parentheses or braces"},
    {0x3f0074, "! has nothing to negate"},
    {0x3f0075, "&& or || has nothing on its left"},
    {0x3f0076, "an operand is required"},
    {0x3f0077, "the program name matches no print command"},
    {0x3f0078, "the attribute file was not found"},
    {0x3f0079, "this command does not allow that operator or qualifier"},
    {0x3f007a, "no object found"},
    {0x3f007b, "too many operands"},
    {0x3f007c, "the request failed"},
    {0x3f007d, "success"},
    {0x3f007e, "the print service is not available"},
    // pdclean
    {0x3f007f, "usage: pdclean [-m message] [-c class] [-x attributes] [-X file] [server:]object ...\n"},
    {0x3f0080, "Removes every job from the named printers, queues or servers.\n" OPT_CLASS OPT_MESSAGE OPT_EXPRESSION
               OPT_FILE OPT_HELP_VERSION},
    // pdcreate
    {0x3f0081, "usage: pdcreate [-g] [-m message] [-c class] [-r attributes] [-s style] [-x attributes] [-X file] "
               "[server:]object ...\n"
               "Creates the named objects.\n" OPT_CLASS OPT_HEADINGS OPT_MESSAGE OPT_REPORT OPT_STYLE OPT_EXPRESSION
               OPT_FILE OPT_HELP_VERSION},
    // pddelete
    {0x3f0082, "usage: pddelete [-m message] [-c class] [-x attributes] [-X file] [server:]object ...\n"
               "Deletes the named objects.\n" OPT_CLASS OPT_MESSAGE OPT_EXPRESSION OPT_FILE OPT_HELP_VERSION},
    // pddisable
    {0x3f0083, "usage: pddisable [-m message] [-c class] [-x attributes] [-X file] [server:]object ...\n"},
    {0x3f0084, "Stops the named printers or queues from accepting new jobs;\n"
               "jobs already accepted are still printed.\n"},
    {0x3f0085, OPT_CLASS OPT_MESSAGE OPT_EXPRESSION OPT_FILE OPT_HELP_VERSION},
    // pdenable
    {0x3f0086, "usage: pdenable [-m message] [-c class] [-x attributes] [-X file] [server:]object ...\n"},
    {0x3f0087, "Lets the named printers or queues accept new jobs again.\n"},
    {0x3f0088, OPT_CLASS OPT_MESSAGE OPT_EXPRESSION OPT_FILE OPT_HELP_VERSION},
    // pdinterrupt
    {0x3f0089, "usage: pdinterrupt [-m message] [-c class] [-x attributes] [-X file] [server:]object ...\n"},
    {0x3f008a, "Interrupts the job that the named printers are printing.\n" OPT_CLASS OPT_MESSAGE OPT_EXPRESSION
               OPT_FILE OPT_HELP_VERSION},
    // pdls
    {0x3f008b, "usage: pdls [-F | -f filter] [-g] [-c class] [-r attributes] [-s style] [-x attributes] [-X file] "
               "[[server:]object ...]\n"
               "Lists jobs (the default: your own), printers, queues or servers.\n" OPT_CLASS
               "  -f filter     list only the objects that match, such as 'current-job-state==pending'\n"
               "  -F            list every object (no filter)\n" OPT_HEADINGS OPT_REPORT OPT_STYLE OPT_EXPRESSION_LIST
                   OPT_FILE OPT_HELP_VERSION},
    // pdmod
    {0x3f008c, "usage: pdmod [-g] [-m message] [-n copies] [-N notification] [-r attributes] [-s style] "
               "[-t title] [-x attributes] [-X file] [server:]job ...\n"
               "Changes the named jobs.\n" OPT_HEADINGS OPT_MESSAGE
               "  -n copies     the number of copies\n"
               "  -N profile    tell of the job's events: an address (user@host), or\n"
               "                events=E,E;method=mail|screen;address=A;comment=TEXT\n" OPT_REPORT OPT_STYLE
               "  -t title      the job's title\n" OPT_EXPRESSION_JOB OPT_FILE OPT_HELP_VERSION},
    // pdpause
    {0x3f008d, "usage: pdpause [-j] [-m message] [-c class] [-x attributes] [-X file] [server:]object ...\n"},
    {0x3f008e, "Holds the named jobs, or stops the named printers, queues or servers.\n"},
    {0x3f008f, "  -j            pause a printer only when its current job has ended\n"},
    {0x3f0090, OPT_CLASS OPT_MESSAGE OPT_EXPRESSION OPT_FILE OPT_HELP_VERSION},
    // spoolcmd (print)
    {0x3f0091, "usage: spoolcmd [-g] [-f format] [-n copies] [-N notification] [-p printer] [-r attributes] "
               "[-s style] [-t title] [-x attributes] [-X file] [file ...]\n"
               "Prints the files (standard input for none or for -) as the documents of one job.\n"
               "  -f format     the documents' format (postscript, text, pdf, pcl, ...)\n" OPT_HEADINGS
               "  -n copies     the number of copies\n"
               "  -N profile    tell of the job's events: an address (user@host), or\n"
               "                events=E,E;method=mail|screen;address=A;comment=TEXT\n"
               "  -p printer    the printer to print on\n" OPT_REPORT OPT_STYLE
               "  -t title      the job's title\n" OPT_EXPRESSION_JOB OPT_FILE OPT_HELP_VERSION},
    // pdpromote
    {0x3f0092, "usage: pdpromote [-m message] [-x attributes] [-X file] [server:]job\n"
               "Moves the job to the front of its queue.\n" OPT_MESSAGE OPT_EXPRESSION OPT_FILE OPT_HELP_VERSION},
    // pdq
    {0x3f0093, "usage: pdq [-F | -f filter] [-g] [-p printer] [-r attributes] [-s style] [-x attributes] [-X file] "
               "[[server:]job ...]\n"
               "Shows jobs (the default: your own).\n"
               "  -f filter     show only the jobs that match\n"
               "  -F            show every job (no filter)\n" OPT_HEADINGS
               "  -p printer    show the jobs of that printer\n" OPT_REPORT OPT_STYLE OPT_EXPRESSION_LIST OPT_FILE
                   OPT_HELP_VERSION},
    {0x3f0094, "(no further help)\n"},
    {0x3f0095, "(no further help)\n"},
    // pdresubmit
    {0x3f0096, "usage: pdresubmit [-c class] [-x attributes] [-X file] [server:]printer [server:]job ...\n"},
    {0x3f0097, "Moves the jobs (or the jobs of a queue) to the printer named first.\n" OPT_CLASS OPT_EXPRESSION
               OPT_FILE OPT_HELP_VERSION},
    // pdresume
    {0x3f0098, "usage: pdresume [-m message] [-c class] [-x attributes] [-X file] [server:]object ...\n"},
    {0x3f0099, "Releases the named jobs, or restarts the named printers, queues or servers.\n"},
    {0x3f009a, OPT_CLASS OPT_MESSAGE},
    {0x3f009b, OPT_EXPRESSION OPT_FILE OPT_HELP_VERSION},
    // pdrm
    {0x3f009c, "usage: pdrm [-m message] [-r retention] [-x attributes] [-X file] [server:]job ...\n"
               "Cancels the named jobs.\n" OPT_MESSAGE
               "  -r retention  keep the cancelled job this long (seconds or h:mm); 0 removes it at once\n"
                   OPT_EXPRESSION OPT_FILE OPT_HELP_VERSION},
    // pdset
    {0x3f009d, "usage: pdset [-g] [-m message] [-c class] [-r attributes] [-s style] [-x attributes] [-X file] "
               "[server:]object ...\n"
               "Changes attributes of printers, queues or servers.\n" OPT_CLASS OPT_HEADINGS OPT_MESSAGE OPT_REPORT
                   OPT_STYLE OPT_EXPRESSION_PRINTER OPT_FILE OPT_HELP_VERSION},
    {0x3f009e, "(no further help)\n"},
    // pdshutdown
    {0x3f009f, "usage: pdshutdown [-m message] [-c class] [-w when] [-x attributes] [-X file] [server:]object ...\n"
               "Shuts down the named servers or printers.\n" OPT_CLASS OPT_MESSAGE
               "  -w when       when to shut down: now\n" OPT_EXPRESSION OPT_FILE OPT_HELP_VERSION},
    {0x3f00a0, "spoolcmd:"},
};

// A function-local static is built on first use, so the prefix is ready even during static
// initialisation. It is returned by reference so that MSG_UsageBegin can assign to it.
std::string& sourcePrefix() {
  static std::string prefix = "spoolcmd:";
  return prefix;
}

// The first match ends the walk. Null means an unknown id, for which MSG_GetUnformatted makes up a
// text.
const char* findText(unsigned long id) {
  for (const MessageText& message : kMessages)
    if (message.id == id) return message.text;
  return nullptr;
}

}  // namespace

// Sets the prefix of later message lines: "pdls" gives "pdls:". It stays in force until the next
// call that passes a name.
int MSG_UsageBegin(const char* program) {
  // A null or empty name keeps the present prefix instead of leaving a bare colon.
  if (program && *program) sourcePrefix() = std::string(program) + ":";
  return PS_OK;
}

// Undoes nothing: the prefix from MSG_UsageBegin outlasts this call.
int MSG_UsageEnd() { return PS_OK; }

// The pointer leads into the shared string and holds only until MSG_UsageBegin changes the prefix;
// copy the text to keep it longer.
const char* MSG_SourcePrefix() { return sourcePrefix().c_str(); }

// An unknown id returns PS_NOT_FOUND but still fills the buffer, so that there is something to
// print. `size` counts the terminator; `length` may be null and otherwise receives the bytes
// copied without it.
int MSG_GetUnformatted(int /*set*/, unsigned long id, int /*flags*/, size_t size, size_t* length, char* buffer) {
  // One byte is needed for the terminator, and a size of 0 would make size - 1 below wrap round to
  // a huge value.
  if (!buffer || size == 0) return PS_BAD_ARGUMENT;
  std::string text;
  int result = PS_OK;
  // Tested before the table, which holds a fixed text while the prefix may have been changed.
  if (id == 0x3f00a0) {
    text = sourcePrefix();
  } else if (const char* found = findText(id)) {
    text = found;
  } else {
    // The fixed characters take 19 bytes and a 64-bit id at most 16 hex digits, so 36 bytes with
    // the terminator are enough.
    char unknown[64];
    std::snprintf(unknown, sizeof unknown, "Unknown message 0x%lx.", id);
    text = unknown;
    result = PS_NOT_FOUND;
  }
  // A text that does not fit is cut without an error. With the prefix "spoolcmd:" (9 bytes) and a
  // size of 5, min(9, 4) copies "spoo" and the result is still PS_OK; a length of size - 1 is the
  // only hint that text may be missing.
  const size_t copied = std::min(text.size(), size - 1);
  std::memcpy(buffer, text.data(), copied);
  buffer[copied] = '\0';
  if (length) *length = copied;
  return result;
}
