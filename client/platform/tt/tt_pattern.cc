// Patterns: which notices this process observes.  Registering a pattern
// asks the bus for one match rule per operation.
#include <algorithm>
#include <vector>

#include "tt_internal.h"

// Holds the patterns that decide which notices this process observes. A pattern is created, given
// a category, a scope and optional operations, and then registered on the open connection, which
// adds match rules at the bus. The session code asks observes() about each incoming notice, and
// only registered patterns count there. When a new session is opened, registrations are forgotten
// but the patterns remain.
struct ttbus_pattern {
  Tt_category category = TT_CATEGORY_UNDEFINED;
  bool sessionScope = false;
  std::vector<std::string> operations;  // none: every operation
  bool registered = false;
  // The operations as of the last successful registration; names added later have no effect until
  // the pattern is registered again.
  std::vector<std::string> registeredOperations;
};

namespace ttbus {
namespace {

HandleRegistry<ttbus_pattern>& patterns() {
  static HandleRegistry<ttbus_pattern> registry;
  return registry;
}

ttbus_pattern* findPattern(Tt_pattern handle) { return patterns().find(handle); }

std::string matchRule(const std::string* operation) {
  std::string rule = "type='signal',path='" TTBUS_NOTICE_PATH "',interface='" TTBUS_NOTICE_INTERFACE "'";
  // Operation names are checked as bus member names, which hold no quote.
  if (operation != nullptr) rule += ",member='" + *operation + "'";
  return rule;
}

bool addMatch(DBusConnection* connection, const std::string* operation) {
  DBusError error;
  dbus_error_init(&error);
  // Passing an error makes this call wait for the bus's reply, so a refused rule is noticed here.
  dbus_bus_add_match(connection, matchRule(operation).c_str(), &error);
  bool added = !dbus_error_is_set(&error);
  dbus_error_free(&error);
  return added;
}

}  // namespace

bool observes(std::string_view operation) {
  bool observed = false;
  patterns().forEach([&](const ttbus_pattern& pattern) {
    const auto& ops = pattern.registeredOperations;
    // An empty list matches every operation. A pattern registered with only "A" observes "A" but
    // not "B".
    if (pattern.registered && (ops.empty() || std::find(ops.begin(), ops.end(), operation) != ops.end()))
      observed = true;
  });
  return observed;
}

// Category, scope and operations are kept, so the same handle can be registered again on the new
// connection.
void forgetRegistrations() {
  patterns().forEach([](ttbus_pattern& pattern) {
    pattern.registered = false;
    pattern.registeredOperations.clear();
  });
}

}  // namespace ttbus

extern "C" {

Tt_pattern tt_pattern_create(void) {
  return ttbus::patterns().add(std::make_unique<ttbus_pattern>());
}

Tt_status tt_pattern_category_set(Tt_pattern handle, Tt_category category) {
  ttbus_pattern* pattern = ttbus::findPattern(handle);
  if (pattern == nullptr) return TT_ERR_POINTER;
  if (category != TT_OBSERVE) return TT_ERR_CATEGORY;
  pattern->category = category;
  return TT_OK;
}

Tt_status tt_pattern_scope_add(Tt_pattern handle, Tt_scope scope) {
  ttbus_pattern* pattern = ttbus::findPattern(handle);
  if (pattern == nullptr) return TT_ERR_POINTER;
  if (scope != TT_SESSION) return TT_ERR_SCOPE;
  pattern->sessionScope = true;
  return TT_OK;
}

Tt_status tt_pattern_op_add(Tt_pattern handle, const char* operation) {
  ttbus_pattern* pattern = ttbus::findPattern(handle);
  if (pattern == nullptr || operation == nullptr || tt_pointer_error(operation) != TT_OK) return TT_ERR_POINTER;
  // This check is what lets matchRule put the name between quotes without escaping.
  if (!dbus_validate_member(operation, nullptr)) return TT_ERR_OP;
  pattern->operations.emplace_back(operation);
  return TT_OK;
}

Tt_status tt_pattern_register(Tt_pattern handle) {
  ttbus_pattern* pattern = ttbus::findPattern(handle);
  if (pattern == nullptr) return TT_ERR_POINTER;
  if (pattern->category != TT_OBSERVE) return TT_ERR_CATEGORY;
  if (!pattern->sessionScope) return TT_ERR_SCOPE;
  DBusConnection* connection = ttbus::openConnection();
  if (connection == nullptr) return TT_ERR_PROCID;

  bool added = true;
  if (pattern->operations.empty())
    added = ttbus::addMatch(connection, nullptr);
  // After the first failure no further rules are requested.
  for (const auto& operation : pattern->operations) added = added && ttbus::addMatch(connection, &operation);
  if (added) {
    // Must be set before absorbIncoming, which filters through observes(): a notice read while the
    // match calls were waiting would otherwise be dropped.
    pattern->registered = true;
    pattern->registeredOperations = pattern->operations;
  }
  // The blocking calls above may have read notices off the socket.
  ttbus::absorbIncoming();
  return added ? TT_OK : TT_ERR_NOMP;
}

}  // extern "C"
