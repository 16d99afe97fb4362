// Shared by the widget tests against the CUPS sandbox: a printer that
// supports two-sided printing, one-object queries of real printers, and
// standard error collected while widgets are made and used.
#pragma once

#include <gtest/gtest.h>

#include "gui_motif.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fixtures.h"
#include "gui_query.h"
#include "gui_test_values.h"
#include "printvalue.h"

namespace printer_widgets {

// Adds the printer "duplex" (the generic PostScript PPD with its duplexer
// installed) to the sandbox's alpha; a test suite calls it once.
inline void addDuplexPrinter() {
  const tavelin::test::ProgramResult added = tavelin::test::runProgram(
      {"/usr/sbin/lpadmin", "-p", "duplex", "-E", "-v", "file:///dev/null", "-m", "drv:///sample.drv/generic.ppd",
       "-o", "Option1=True", "-L", "Room 3"});
  ASSERT_EQ(added.exitStatus, 0) << added.err;
}

// A submitted one-object query of a printer of alpha.
class PrinterQuery {
 public:
  PrinterQuery(const std::string& name, std::vector<AttributeIdentifier> attributes) {
    guitest::Instance printer = guitest::instance("alpha", name, KIND_LOGICAL_PRINTER);
    result_ = GUI_objQuery(printer.get(), attributes.data(), &pointer_, static_cast<int>(attributes.size()));
  }
  ~PrinterQuery() { GUI_FreeObjectPointer(guitest::status(), pointer_); }
  PrinterQuery(const PrinterQuery&) = delete;
  PrinterQuery& operator=(const PrinterQuery&) = delete;

  bool ok() const { return result_ == 1 && pointer_ && pointer_->instance; }
  Query* query() const { return pointer_->query; }
  const ObjectInstance* object() const { return pointer_->instance; }
  ObjectPointer* pointer() const { return pointer_; }

  // Every value of an attribute, as new values the caller owns.
  AVList values(AttributeIdentifier attribute, int* count) const {
    AVList read = nullptr;
    *count = 0;
    GUI_QueryToAVList(guitest::status(), query(), object(), CLASS_PRINTER, attribute, &read, count);
    return read;
  }

 private:
  ObjectPointer* pointer_ = nullptr;
  int result_ = 0;
};

// Collects what is written to standard error between construction and text().
class StandardError {
 public:
  StandardError() {
    std::fflush(stderr);
    saved_ = dup(2);
    char pattern[] = "/tmp/tvl-stderr-XXXXXX";
    file_ = mkstemp(pattern);
    unlink(pattern);
    dup2(file_, 2);
  }
  ~StandardError() { restore(); }
  StandardError(const StandardError&) = delete;
  StandardError& operator=(const StandardError&) = delete;

  std::string text() {
    restore();
    std::string collected;
    lseek(file_, 0, SEEK_SET);
    char buffer[4096];
    for (ssize_t got; (got = read(file_, buffer, sizeof buffer)) > 0;) collected.append(buffer, static_cast<size_t>(got));
    return collected;
  }

 private:
  void restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, 2);
    close(saved_);
    saved_ = -1;
  }
  int saved_ = -1;
  int file_ = -1;
};

// True when the two values compare equal.
inline bool sameValue(const AttrValue* a, const AttrValue* b) {
  int order = 1;
  return a && b && CC_AVCompare(guitest::status(), a, b, &order) == PS_OK && order == 0;
}

}  // namespace printer_widgets
