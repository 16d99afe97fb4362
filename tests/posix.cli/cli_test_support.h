// Helpers of spoolcmd's tests: run a command under its installed name, and
// make and inspect jobs on the sandbox's schedulers over IPP.
#pragma once

#include <cups/cups.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures.h"
#include "sandbox_jobs.h"

namespace clitest {

using tavelin::test::makeHeldJob;
using tavelin::test::printerUri;
using tavelin::test::ProgramOptions;
using tavelin::test::ProgramResult;
using tavelin::test::sendIpp;

// Runs the command `name` of the build (a link to spoolcmd) with args.
inline ProgramResult runCommand(const std::string& name, const std::vector<std::string>& args,
                                const ProgramOptions& options = {}) {
  std::vector<std::string> argv{tavelin::test::binDir() + "/" + name};
  argv.insert(argv.end(), args.begin(), args.end());
  return tavelin::test::runProgram(argv, options);
}

inline std::string describe(const ProgramResult& result) {
  return "exit " + std::to_string(result.exitStatus) + "\nstdout:\n" + result.out + "\nstderr:\n" + result.err;
}

// The text of each named attribute of the object that Get-Job-Attributes
// or Get-Printer-Attributes answers for ("" when absent).
inline std::map<std::string, std::string> objectAttributes(const std::string& server, ipp_op_t operation,
                                                           const char* uriName, const std::string& uri,
                                                           const std::vector<std::string>& names) {
  ipp_t* request = ippNewRequest(operation);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, uriName, nullptr, uri.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, "root");
  std::vector<const char*> wanted;
  for (const std::string& name : names) wanted.push_back(name.c_str());
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", static_cast<int>(wanted.size()),
                nullptr, wanted.data());
  ipp_t* answer = sendIpp(server, request);
  std::map<std::string, std::string> values;
  for (const std::string& name : names) {
    values[name] = "";
    if (answer == nullptr || ippGetStatusCode(answer) > IPP_STATUS_OK_EVENTS_COMPLETE) continue;
    if (ipp_attribute_t* attr = ippFindAttribute(answer, name.c_str(), IPP_TAG_ZERO)) {
      char text[1024];
      ippAttributeString(attr, text, sizeof text);
      values[name] = text;
    }
  }
  ippDelete(answer);
  return values;
}

inline std::map<std::string, std::string> jobAttributes(const std::string& server, int jobId,
                                                        const std::vector<std::string>& names) {
  const std::string uri = "ipp://127.0.0.1:" +
                          std::to_string(tavelin::test::CupsSandbox::current()->port(server)) + "/jobs/" +
                          std::to_string(jobId);
  return objectAttributes(server, IPP_OP_GET_JOB_ATTRIBUTES, "job-uri", uri, names);
}

inline std::map<std::string, std::string> printerAttributes(const std::string& server, const std::string& printer,
                                                            const std::vector<std::string>& names) {
  return objectAttributes(server, IPP_OP_GET_PRINTER_ATTRIBUTES, "printer-uri", printerUri(server, printer), names);
}

// The ids of the jobs of a printer that have not completed, in id order.
inline std::vector<int> activeJobs(const std::string& server, const std::string& printer) {
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri(server, printer).c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, "root");
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "job-id");
  ipp_t* answer = sendIpp(server, request);
  std::vector<int> ids;
  for (ipp_attribute_t* attr = answer ? ippFindAttribute(answer, "job-id", IPP_TAG_INTEGER) : nullptr; attr;
       attr = ippFindNextAttribute(answer, "job-id", IPP_TAG_INTEGER))
    ids.push_back(ippGetInteger(attr, 0));
  ippDelete(answer);
  std::sort(ids.begin(), ids.end());
  return ids;
}

// The contents of a pending job's documents, in order, from the
// scheduler's spool folder.
inline std::vector<std::string> spooledDocuments(const std::string& server, int jobId) {
  std::vector<std::string> documents;
  const std::string dir = tavelin::test::CupsSandbox::current()->serverDir(server) + "/spool/";
  for (int number = 1;; ++number) {
    char name[64];
    std::snprintf(name, sizeof name, "d%05d-%03d", jobId, number);
    std::ifstream file(dir + name, std::ios::binary);
    if (!file) break;
    std::ostringstream content;
    content << file.rdbuf();
    documents.push_back(content.str());
  }
  return documents;
}

// A folder of files for one test, made at construction and removed with
// everything in it at destruction; its name holds `prefix` and the pid.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& prefix)
      : path_(std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() { std::filesystem::remove_all(path_); }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Writes a file of the folder; its path.
  std::string file(const std::string& name, const std::string& content) const {
    const std::string path = (path_ / name).string();
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Splits text into lines (without their newlines).
inline std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

}  // namespace clitest
