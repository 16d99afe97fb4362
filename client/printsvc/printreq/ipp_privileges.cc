// Privileges (127) as CUPS's policy grants them: a job's owner, the
// administrators (root and the system groups), everyone else.  CUPS tells
// no client its rights, so they are derived here.
#include <grp.h>
#include <unistd.h>

#include <algorithm>

#include "ipp_value_tables_private.h"

namespace {

// Debian's CUPS has "SystemGroup lpadmin"; root is always one.
constexpr const char* systemGroups[] = {"lpadmin"};

bool isMemberOf(const char* groupName) {
  group* entry = getgrnam(groupName);
  if (!entry) return false;
  if (getgid() == entry->gr_gid) return true;
  std::vector<gid_t> groups(static_cast<size_t>(std::max(getgroups(0, nullptr), 0)));
  if (!groups.empty() && getgroups(static_cast<int>(groups.size()), groups.data()) >= 0)
    for (gid_t gid : groups)
      if (gid == entry->gr_gid) return true;
  for (char** member = entry->gr_mem; member && *member; ++member)
    if (transportUserName() == *member) return true;
  return false;
}

}  // namespace

bool userIsAdministrator() {
  static const bool administrator = [] {
    if (getuid() == 0) return true;
    for (const char* name : systemGroups)
      if (isMemberOf(name)) return true;
    return false;
  }();
  return administrator;
}

std::vector<AttributeIdentifier> privilegeValues(ObjectKind kind, const std::string& owner) {
  std::vector<AttributeIdentifier> values;
  bool job = kind == ObjectKind::Job || kind == ObjectKind::Document;
  if (job && !owner.empty() && owner == transportUserName()) values.push_back(PRIVILEGE_OWNER);
  // The last value wins: an administrator keeps the rights on others' jobs.
  if (userIsAdministrator()) values.push_back(PRIVILEGE_ADMINISTRATOR);
  if (values.empty()) values.push_back(PRIVILEGE_ANYONE);
  return values;
}
