// The catalogue search path that the GUI programs add to NLSPATH.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "gui_nls.h"

namespace {

// Runs GUI_SetNLSPath under different LANG and NLSPATH settings, then checks the language it
// returns and the NLSPATH it leaves in the environment.
const std::string kFolder = std::string(TAVELIN_DATADIR) + "/nls/";

// Copies the value, since a later setenv may invalidate getenv's pointer, and keeps an unset
// variable (nullopt) apart from an empty one.
std::optional<std::string> env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

void setOrUnset(const char* name, const std::optional<std::string>& value) {
  if (value) setenv(name, value->c_str(), 1);
  else unsetenv(name);
}

TEST(NlsPath, EntryByLanguageAfterTheFormerPath) {
  const struct {
    const char* what;
    std::optional<std::string> lang, former;
    std::string expected;
  } cases[] = {
      {"a language without a folder", "xx_NOPE.UTF-8", std::nullopt, kFolder + "default/%N"},
      {"no language", std::nullopt, std::nullopt, kFolder + "default/%N"},
      {"an empty language", "", std::nullopt, kFolder + "default/%N"},
      {"after a former path", std::nullopt, "/opt/other/%N", "/opt/other/%N:" + kFolder + "default/%N"},
      {"a long former path stays whole", std::nullopt, std::string(3000, 'a'),
       std::string(3000, 'a') + ":" + kFolder + "default/%N"},
  };
  // The environment belongs to the whole process, so both variables are saved here and put back
  // after the loop. The checks inside are EXPECTs, so a failing row does not skip that.
  const auto savedLang = env("LANG"), savedPath = env("NLSPATH");
  for (const auto& row : cases) {
    setOrUnset("LANG", row.lang);
    setOrUnset("NLSPATH", row.former);
    const char* language = GUI_SetNLSPath();
    EXPECT_EQ(language ? std::optional<std::string>(language) : std::nullopt, row.lang) << row.what;
    EXPECT_EQ(env("NLSPATH"), row.expected) << row.what;
  }
  setOrUnset("LANG", savedLang);
  setOrUnset("NLSPATH", savedPath);
}

}  // namespace
