// The option letters of spoolcmd and its four grammars: attribute expressions
// (-x), attribute files (-X), requested-attribute lists (-r) and filter
// expressions (-f).  Every call returns a status identifier (cli_private.h).
#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli_private.h"
#include "printreq.h"

// ---------------------------------------------------------------------------
// Option letters (option_letters.cc).

// Applies one option letter of the command (getopt's '?' for a bad letter or
// a missing argument) with its argument (NULL when it takes none).  May set
// *filterGiven (a filter was given) and *filtersCancelled (-F).
CliStatus CLI__SetFlagAttr(RequestHandle request, RequestType operation, int letter, const char* argument,
                           int* filterGiven, int* filtersCancelled);
// The letters that do more than set one attribute: 1 when it handled the
// letter (its status in *status), 0 when the letter is left to the table.
int NonStandardFlag(RequestHandle request, RequestType operation, int letter, const char* argument,
                    int* filterGiven, int* filtersCancelled, CliStatus* status);

// OIDs of the grammars' pseudo attributes and of the settings they fill.
inline constexpr const char* OID_ATTRIBUTE_FILE = "1.2.840.424242.1.7.0.13";
inline constexpr const char* OID_FILTER = "1.2.840.424242.1.7.0.26";
inline constexpr const char* OID_NON_COMPULSORY_FIRST = "1.0.10175.1.3.1.8";
inline constexpr const char* OID_NON_COMPULSORY_SECOND = "1.0.10175.1.3.1.88";
inline constexpr const char* OID_JOB_OWNER = "1.0.10175.1.3.1.3";

// ---------------------------------------------------------------------------
// Texts (attr_expression_text.cc).  The grammars work on wide characters of
// the user's locale.

// New wide or multibyte copies; nullopt when the text does not convert in
// the locale (or memory runs out).
std::optional<std::wstring> Str2Wide(const char* text);
std::optional<std::string> Wide2Str(std::wstring_view text);

// Blanks are space, tab, newline and carriage return.
bool isBlank(wchar_t c);
void skipBlanks(std::wstring_view& text);
// True when only blanks are left.
bool onlyBlanks(std::wstring_view text);

// A list request that translates names for the grammars; closed when it
// goes out of scope.
struct ScratchRequest {
  RequestHandle handle = nullptr;
  ScratchRequest() = default;
  ScratchRequest(const ScratchRequest&) = delete;
  ScratchRequest& operator=(const ScratchRequest&) = delete;
  ~ScratchRequest() {
    if (handle) DPACloseRequest(handle);
  }
  // CLI_SUCCESS, or CLI_LIBRARY_FAILED when the library cannot open it.
  CliStatus open() { return DPAOpenRequest(&handle, REQUEST_LIST, nullptr) == PS_OK ? CLI_SUCCESS : CLI_LIBRARY_FAILED; }
};

// The entry of a grammar: opens a scratch request, converts the text and
// runs parse(scratch, wide text).  CLI_LIBRARY_FAILED when the scratch
// request does not open, CLI_NO_MEMORY when the text does not convert.
template <typename Parse>
CliStatus parseWithScratch(const char* text, Parse&& parse) {
  ScratchRequest scratch;
  if (const CliStatus status = scratch.open(); status != CLI_SUCCESS) return status;
  const std::optional<std::wstring> wide = Str2Wide(text);
  if (!wide) return CLI_NO_MEMORY;
  return parse(scratch.handle, *wide);
}

// ---------------------------------------------------------------------------
// Attribute expressions (attr_expression*.cc).

// Parses the text of option letter x into the request.  NULL text:
// CLI_BAD_OPTION.
CliStatus CLI__ParseExtAttrs(RequestHandle request, RequestType operation, const char* text, int* filterGiven);
// The item loop, shared with attribute files: consumes the whole text.
CliStatus ParseExtAttrsW(RequestHandle request, RequestHandle scratch, RequestType operation,
                         std::wstring_view& text, int* filterGiven);

// The pieces of an item.
enum class Qualifier { None, OffLists, OnLists };  // none, "-", "="
// The name: up to the first blank, "=", "+" or "-=" (may be empty).
std::wstring_view readAttrName(std::wstring_view& text);
// The operator after blanks: "=" replace, "==" default, "+=" add, "-="
// remove; nullopt (nothing consumed) when none stands there.
std::optional<ModifyOperation> readAttrOperator(std::wstring_view& text);
// One value (quoted, braced or bare) with its escaping backslashes removed.
// *dropped is set for the empty braced value "{}".  CLI_VALUE_MISSING or
// CLI_UNBALANCED on failure.
CliStatus readAttrValue(std::wstring_view& text, std::wstring* value, bool* dropped);
// True when another value of the item follows (text at a non-blank), false
// when the text ends or the next item starts there.
bool attrValueFollows(std::wstring_view text);

// The kinds of name (AttrStr2Typ).
inline constexpr int ATTR_KIND_FILE = 0;
inline constexpr int ATTR_KIND_FILTER = 1;
inline constexpr int ATTR_KIND_REQUESTED = 2;
inline constexpr int ATTR_KIND_OTHER = 3;
int AttrStr2Typ(RequestHandle scratch, const char* name);

// The library's text of an attribute named by OID or name (its form 3
// translation on the scratch request); nullopt when it fails.
std::optional<std::string> TranslateAttrName(RequestHandle scratch, const char* name);
// The index of the first candidate that names the same attribute as `name`,
// `count` when none does, -1 on a library failure.
int DelocalizeAttrName(RequestHandle scratch, const char* name, const char* const* candidates, int count);

// Applies one item of an ordinary attribute: the operator's setting of the
// values, then the qualifier's change of the non-compulsory lists.
CliStatus SetAttrValues(RequestHandle request, RequestType operation, const char* name,
                        const std::vector<std::string>& values, Qualifier qualifier, ModifyOperation op);
CliStatus AddToNonCompulsory(RequestHandle request, RequestType operation, const char* name);
CliStatus RemoveFromNonCompulsory(RequestHandle request, RequestType operation, const char* name);

// ---------------------------------------------------------------------------
// Attribute files (attr_file*.cc).

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// Parses the attribute file that option letter X names.
CliStatus CLI__ParseAttrFile(RequestHandle request, RequestType operation, const char* fileName, int* filterGiven);
// Parses one file, line by line, with the attribute-expression grammar.
// A file that is being parsed already (it names itself, directly or through
// others) gives CLI_FILE_NAMES_ITSELF.
CliStatus ParseAttrFileW(RequestHandle request, RequestHandle scratch, RequestType operation,
                         const std::wstring& fileName, int* filterGiven);
// Finds and opens an attribute file: CLI_SUCCESS, CLI_FILE_NOT_FOUND,
// CLI_NO_MEMORY when the name does not convert.
CliStatus OpenAttrFile(const std::wstring& fileName, FilePtr* file);
// The names to try for an attribute file, in order: the name itself, or
// for a plain name each directory of PDPATH (unset: the home directory).
std::vector<std::string> AttrFileCandidates(const std::string& fileName);

// An attribute file that names itself, directly or through other files
// (exit status 25).
inline constexpr CliStatus CLI_FILE_NAMES_ITSELF = 0x3f0064;

// ---------------------------------------------------------------------------
// Requested-attribute lists (requested_attrs*.cc).

// Parses the text of option letter r (fromOption 1).
CliStatus CLI__ParseReqAttrs(RequestHandle request, int fromOption, RequestType operation, const char* text);
// Parses a list; inside an expression (fromOption 0) it ends before the
// name of the next item and leaves `text` there.
CliStatus ParseReqAttrsW(RequestHandle request, RequestHandle scratch, int fromOption, RequestType operation,
                         std::wstring_view& text);
// 1 when the name translates to one of the four presets, else 0.
int IsPresetReqAttr(RequestHandle request, RequestHandle scratch, const char* name);

// ---------------------------------------------------------------------------
// Filter expressions (filter_expression*.cc).

// Parses the text of option letter f into the request's top-level filter.
CliStatus CLI__ParseFilterExp(RequestHandle request, const char* text);
CliStatus ParseFilterExpW(RequestHandle request, std::wstring_view text);
// The default filter of list and query: the user's own jobs.
CliStatus CLI__SetDefaultFilter(RequestHandle request, RequestType operation);
// Switches filtering off (an empty top-level filter).
CliStatus CancelFilters(RequestHandle request);
