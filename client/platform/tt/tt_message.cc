// Received notices: their operation and arguments, read from the bus
// message once when it is received.
#include <vector>

#include "tt_internal.h"

namespace {

// Turns bus messages into records that callers read through opaque handles. tt_message_receive
// takes the next queued notice, copies its operation and arguments into a record, and drops the
// bus message. The accessors look the handle up in the registry first, then check the argument's
// index and kind, and report failures as status codes or error pointers. A record lives until
// tt_message_destroy.
struct Argument {
  enum Kind { Integer, String, NoValue, Other } kind = Other;
  int integer = 0;
  std::string text;
};

}  // namespace

struct ttbus_message {
  std::string operation;
  std::vector<Argument> arguments;
};

namespace ttbus {
namespace {

HandleRegistry<ttbus_message>& messages() {
  static HandleRegistry<ttbus_message> registry;
  return registry;
}

ttbus_message* findMessage(Tt_message handle) { return messages().find(handle); }

// An empty string array is how a sender writes "present, without a value".
bool isEmptyStringArray(DBusMessageIter* iter) {
  if (dbus_message_iter_get_element_type(iter) != DBUS_TYPE_STRING) return false;
  DBusMessageIter elements;
  dbus_message_iter_recurse(iter, &elements);
  // Stepping into an empty array yields an iterator that is already at its end.
  return dbus_message_iter_get_arg_type(&elements) == DBUS_TYPE_INVALID;
}

// A type not handled here still yields an entry, of kind Other, so later arguments keep their
// positions.
Argument readArgument(DBusMessageIter* iter) {
  Argument argument;
  switch (dbus_message_iter_get_arg_type(iter)) {
    case DBUS_TYPE_INT32: {
      dbus_int32_t value = 0;
      dbus_message_iter_get_basic(iter, &value);
      argument.kind = Argument::Integer;
      argument.integer = value;
      break;
    }
    case DBUS_TYPE_STRING: {
      const char* value = nullptr;
      dbus_message_iter_get_basic(iter, &value);
      argument.kind = Argument::String;
      // The text is copied because the pointer belongs to the bus message, which is released after
      // the read.
      argument.text = value != nullptr ? value : "";
      break;
    }
    case DBUS_TYPE_ARRAY:
      if (isEmptyStringArray(iter)) argument.kind = Argument::NoValue;
      break;
    default:
      break;
  }
  return argument;
}

std::unique_ptr<ttbus_message> readNotice(DBusMessage* notice) {
  auto message = std::make_unique<ttbus_message>();
  const char* member = dbus_message_get_member(notice);
  message->operation = member != nullptr ? member : "";
  DBusMessageIter iter;
  // Init fails when the message has no arguments, so the do loop can rely on a first one.
  if (dbus_message_iter_init(notice, &iter)) {
    do message->arguments.push_back(readArgument(&iter));
    while (dbus_message_iter_next(&iter));
  }
  return message;
}

const Argument* findArgument(ttbus_message* message, int n) {
  // With two arguments, 0 and 1 are found, while 2 and -1 give null.
  if (n < 0 || static_cast<std::size_t>(n) >= message->arguments.size()) return nullptr;
  return &message->arguments[static_cast<std::size_t>(n)];
}

}  // namespace
}  // namespace ttbus

extern "C" {

Tt_message tt_message_receive(void) {
  using namespace ttbus;
  if (openConnection() == nullptr) return errorHandle<Tt_message>(TT_ERR_PROCID);
  bool lost = false;
  MessagePtr notice = takeNotice(&lost);
  // Notices still queued when the bus goes away are delivered first; the error appears once the
  // queue is empty. A plain null means that nothing is waiting.
  if (!notice) return lost ? errorHandle<Tt_message>(TT_ERR_NOMP) : nullptr;
  return messages().add(readNotice(notice.get()));
}

char* tt_message_op(Tt_message handle) {
  ttbus_message* message = ttbus::findMessage(handle);
  if (message == nullptr) return ttbus::errorPointer(TT_ERR_POINTER);
  return ttbus::storeString(message->operation);
}

Tt_status tt_message_arg_ival(Tt_message handle, int n, int* value) {
  ttbus_message* message = ttbus::findMessage(handle);
  if (message == nullptr || value == nullptr) return TT_ERR_POINTER;
  const Argument* argument = ttbus::findArgument(message, n);
  if (argument == nullptr) return TT_ERR_NUM;
  if (argument->kind != Argument::Integer) return TT_ERR_VTYPE;
  *value = argument->integer;
  return TT_OK;
}

// ttbus_send_notice writes an integer, the object and an optional text. For such a notice, n = 1
// returns the object, n = 0 gives TT_ERR_VTYPE, and n = 2 gives TT_ERR_NUM if the text was left
// out.
char* tt_message_arg_val(Tt_message handle, int n) {
  ttbus_message* message = ttbus::findMessage(handle);
  if (message == nullptr) return ttbus::errorPointer(TT_ERR_POINTER);
  const Argument* argument = ttbus::findArgument(message, n);
  if (argument == nullptr) return ttbus::errorPointer(TT_ERR_NUM);
  switch (argument->kind) {
    case Argument::String:
      return ttbus::storeString(argument->text);
    case Argument::NoValue:
      // Null means present without a value, which differs from both an empty string and an error
      // pointer.
      return nullptr;
    default:
      return ttbus::errorPointer(TT_ERR_VTYPE);
  }
}

Tt_status tt_message_destroy(Tt_message handle) {
  return ttbus::messages().erase(handle) ? TT_OK : TT_ERR_POINTER;
}

}  // extern "C"
