// The option letters of spoolcmd's commands: the letters that set one
// attribute from their text, and those that switch a setting or hand their
// text to one of the grammars.
#include "cli_parse.h"

namespace {

struct OptionLetterAttribute {
  char letter;
  const char* oid;
};
// Each sets its attribute from the option's text (form 4, replace).  X is
// always taken as an attribute file before this table is looked at; r is
// the table's only for cancel, f only for print.
constexpr OptionLetterAttribute attrFlags[] = {
    {'c', OID_OBJECT_CLASS},
    {'n', "1.2.840.424242.1.3.1.15.3"},
    {'N', "1.0.10175.1.3.0.10"},
    {'t', "1.0.10175.1.3.1.1"},
    {'p', "1.0.10175.1.3.1.43"},
    {'r', "1.2.840.424242.1.7.0.22"},
    {'s', OID_REPORT_STYLE},
    {'w', "1.2.840.424242.1.7.0.21"},
    {'X', OID_ATTRIBUTE_FILE},
    {'f', "1.2.840.424242.1.7.0.25"},
};

constexpr const char* OID_MESSAGE = "1.0.10175.1.3.0.5";
constexpr const char* OID_MESSAGE_SECOND = "1.0.10175.1.3.1.216";
constexpr const char* OID_PAUSE_JOBS = "1.2.840.424242.1.7.0.20";

bool listsObjects(RequestType operation) { return operation == REQUEST_LIST || operation == REQUEST_QUERY; }

CliStatus setFromText(RequestHandle request, const char* oid, const char* text) {
  return DPASetAttributeType(request, oid, text, DPA_FORM_TEXT, MODIFY_REPLACE) == PS_OK ? CLI_SUCCESS
                                                                                         : CLI_LIBRARY_FAILED;
}

// The message text goes to the first attribute that takes it.
CliStatus setMessage(RequestHandle request, const char* text) {
  if (DPASetAttributeType(request, OID_MESSAGE, text, DPA_FORM_TEXT, MODIFY_REPLACE) >= 0) return CLI_SUCCESS;
  return setFromText(request, OID_MESSAGE_SECOND, text);
}

}  // namespace

int NonStandardFlag(RequestHandle request, RequestType operation, int letter, const char* argument,
                    int* filterGiven, int* filtersCancelled, CliStatus* status) {
  switch (letter) {
    case '?':
      *status = CLI_BAD_OPTION;
      return 1;
    case 'F':
      if (listsObjects(operation)) *filtersCancelled = 1;
      *status = CLI_SUCCESS;
      return 1;
    case 'X':
      *status = argument ? CLI__ParseAttrFile(request, operation, argument, filterGiven) : CLI_BAD_OPTION;
      return 1;
    case 'r':
      if (operation == REQUEST_CANCEL) return 0;
      *status = argument ? CLI__ParseReqAttrs(request, 1, operation, argument) : CLI_BAD_OPTION;
      return 1;
    case 'x':
      *status = CLI__ParseExtAttrs(request, operation, argument, filterGiven);
      return 1;
    case 'f':
      if (!listsObjects(operation)) return 0;
      if (*filtersCancelled) {
        *status = CLI_SUCCESS;
        return 1;
      }
      *status = argument ? CLI__ParseFilterExp(request, argument) : CLI_BAD_OPTION;
      *filterGiven = 1;
      return 1;
    case 'm':
      *status = argument ? setMessage(request, argument) : CLI_BAD_OPTION;
      return 1;
    default:
      return 0;
  }
}

CliStatus CLI__SetFlagAttr(RequestHandle request, RequestType operation, int letter, const char* argument,
                           int* filterGiven, int* filtersCancelled) {
  CliStatus status = CLI_SUCCESS;
  if (NonStandardFlag(request, operation, letter, argument, filterGiven, filtersCancelled, &status)) return status;
  for (const OptionLetterAttribute& entry : attrFlags) {
    if (entry.letter == letter) return argument ? setFromText(request, entry.oid, argument) : CLI_BAD_OPTION;
  }
  switch (letter) {
    case 'g':  // report headings off
      return setFromText(request, OID_REPORT_HEADINGS, OID_VALUE_FALSE);
    case 'j':
      return setFromText(request, OID_PAUSE_JOBS, OID_VALUE_TRUE);
    default:
      return CLI_BAD_OPTION;
  }
}
