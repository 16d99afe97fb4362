// The class query: a Query for every object of a class, over the servers of
// the name space or of a parent object, with the per-parent filters, the
// list filters and the default attribute lists.
#include <cstdlib>
#include <iterator>

#include "attribute_registry.h"
#include "gui_filters.h"
#include "gui_query.h"
#include "gui_values.h"
#include "query_private.h"

namespace {

constexpr AttributeIdentifier kServerAtts[] = {ATTR_SERVER_NAME, ATTR_SERVER_STATE, ATTR_ENABLED, ATTR_SERVER_TYPE,
                                               ATTR_INT_USER_PRIVILEGE};
constexpr AttributeIdentifier kQueueAtts[] = {ATTR_QUEUE_NAME, ATTR_ENABLED, ATTR_STATE, ATTR_INT_USER_PRIVILEGE};
constexpr AttributeIdentifier kPrinterAtts[] = {ATTR_PRINTER_NAME,      ATTR_PRINTER_REALIZATION, ATTR_PRINTER_STATE,
                                                ATTR_PRINTER_LOCATIONS, ATTR_PRINTER_MODEL,       ATTR_PRINTER_MESSAGE,
                                                ATTR_ENABLED,           ATTR_INT_USER_PRIVILEGE};
constexpr AttributeIdentifier kJobAtts[] = {ATTR_JOB_NAME,         ATTR_CURRENT_JOB_STATE,      ATTR_JOB_OWNER,
                                            ATTR_SUBMISSION_TIME,  ATTR_INT_USER_PRIVILEGE,     ATTR_JOB_IDENTIFIER,
                                            ATTR_INTERVENING_JOBS, ATTR_PRINTER_NAME_REQUESTED, ATTR_PRINTERS_ASSIGNED};

template <size_t N>
AttributeList listOf(const AttributeIdentifier (&attributes)[N]) {
  return {attributes, static_cast<int>(N)};
}

// The name-service class of the servers a class query asks.
int serverClassToAsk(ObjectClass listClass, const int* realization) {
  if (realization) return *realization ? NS_CLASS_SUPERVISOR : NS_CLASS_SPOOLER;
  return listClass == CLASS_PRINTER || listClass == CLASS_SERVER ? NS_CLASS_SERVER : NS_CLASS_SPOOLER;
}

// Adds every server of the name-service class, in listing order.  False
// when there is none.
bool addNameSpaceServers(Query* query, int nsClass) {
  GuiNSCursor* cursor = CreateNSHandle(nsClass);
  if (!cursor) return false;
  bool any = false;
  StatusList status = nullptr;  // the values only live inside this loop
  for (NSObject** record = cursor->objects; *record; ++record) {
    ObjectInstance server{queryMakeSimpleName(status, (*record)->serverName), nullptr, CLASS_SERVER, 0, KIND_SERVER};
    if (server.server && AddServerToQuery(query, &server) == QUERY_SUCCESS) any = true;
    CC_AVDel(status, server.server);
    NS_FreeObject(*record);
  }
  std::free(cursor->objects);
  std::free(cursor);
  return any;
}

// The physical printers of a parent printer (655) or server (874), asked of
// the parent's server; each one's server is added.  False when none.
bool addServersOfAssociatedPrinters(StatusList status, Query* query, const ObjectInstance* parent) {
  const bool parentIsPrinter = parent->objectClass == CLASS_PRINTER;
  const AttributeIdentifier attribute =
      parentIsPrinter ? ATTR_PRINTER_ASSOCIATED_PRINTERS : ATTR_SERVER_ASSOCIATED_PRINTERS;
  Query* associated = nullptr;
  bool any = false;
  if (CreateQuery(&associated) == QUERY_SUCCESS && AddServerToQuery(associated, parent) == QUERY_SUCCESS &&
      AddAttributeToQuery(associated, parent->objectClass, attribute) == QUERY_SUCCESS &&
      (!parentIsPrinter || AddObjectInstanceToQuery(associated, parent) == QUERY_SUCCESS) &&
      SubmitQuery(associated) == QUERY_SUCCESS) {
    ObjectInstance** printers = nullptr;
    int count = 0;
    GUI_GetAttributeAsObjectInstance(status, associated, parent, attribute, KIND_PHYSICAL_PRINTER, &printers, &count);
    for (int i = 0; i < count; ++i) {
      if (AddServerToQuery(query, printers[i]) == QUERY_SUCCESS) any = true;
      API__FreeObjectInstance(status, printers[i]);
    }
    std::free(printers);
  }
  DestroyQuery(&associated);
  return any;
}

// The parent's name (the simple name inside its identification), or NULL.
AttrValue* parentName(StatusList status, const ObjectInstance* parent) {
  AttrValue* inner = nullptr;
  if (!parent->identification || CC_AVGetObjIdentification(status, parent->identification, &inner) != PS_OK)
    return nullptr;
  if (CC_AVType(inner) != SYNTAX_SIMPLE_NAME) {
    CC_AVDel(status, inner);
    return nullptr;
  }
  return inner;
}

// The per-parent filters of one request, each an "and" node under the one
// before; the last node made in *under (NULL when none).  QUERY_FAILURE when
// one could not be set (a parent without a name, say).
int addPerParentFilters(StatusList status, RequestHandle request, ObjectClass listClass, const ObjectInstance* parent,
                        const int* realization, FilterHandle* under) {
  *under = nullptr;
  int result = QUERY_SUCCESS;
  auto addFilter = [&](int relation, AttributeIdentifier attribute, AttrValue* value) {
    if (result == QUERY_SUCCESS)
      result = queryAddFilterCriterion(request, under, FILTER_AND, relation, attribute, value);
    else
      CC_AVDel(status, value);
  };
  const bool parentPrinter = parent && parent->objectClass == CLASS_PRINTER;
  const bool parentQueue = parent && parent->objectClass == CLASS_QUEUE;
  if (listClass == CLASS_PRINTER) {
    if (realization) {
      AttrValue* value = nullptr;
      CC_AVCreateRealization(status, &value, *realization);
      addFilter(RELATION_EQUAL, ATTR_PRINTER_REALIZATION, value);
    }
    if (parentPrinter) {
      AttrValue* name = parentName(status, parent);
      AttrValue* distinguished = nullptr;
      if (name) SimpleName2DistNameString(status, name, &distinguished);
      CC_AVDel(status, name);
      addFilter(RELATION_CONTAINS, ATTR_PRINTER_ASSOCIATED_PRINTERS, distinguished);
    } else if (parentQueue) {
      addFilter(RELATION_EQUAL, ATTR_ASSOCIATED_QUEUE, parentName(status, parent));
    }
  } else if (listClass == CLASS_JOB) {
    if (parentPrinter) addFilter(RELATION_EQUAL, ATTR_PRINTER_NAME_REQUESTED, parentName(status, parent));
    else if (parentQueue) addFilter(RELATION_EQUAL, ATTR_JOB_QUEUE_NAME, parentName(status, parent));
  }
  return result;
}

}  // namespace

AttributeList GUI_DefaultAttributes(ObjectClass listClass) {
  switch (listClass) {
    case CLASS_QUEUE: return listOf(kQueueAtts);
    case CLASS_PRINTER: return listOf(kPrinterAtts);
    case CLASS_JOB: return listOf(kJobAtts);
    default: return listOf(kServerAtts);
  }
}

int GUI_classQuerySetup(StatusList status, ObjectClass listClass, const ObjectInstance* parent,
                        const int* realization, const AttributeIdentifier* attributes, int attributeCount,
                        const FilterSettings* settings, Query** query) {
  if (!query) return QUERY_NULL;
  *query = nullptr;
  const int made = CreateQuery(query);
  if (made != QUERY_SUCCESS) return made;

  bool servers = false;
  if (!parent)
    servers = addNameSpaceServers(*query, serverClassToAsk(listClass, realization));
  else if (listClass == CLASS_PRINTER && realization && *realization == 1)
    servers = addServersOfAssociatedPrinters(status, *query, parent);
  else
    servers = AddServerToQuery(*query, parent) == QUERY_SUCCESS;
  if (!servers) {
    DestroyQuery(query);
    return QUERY_SUCCESS;
  }

  // A criterion that cannot be set would list more objects than were asked
  // for: no Query then.
  for (QueryRequestNode* node = (*query)->head; node; node = node->next) {
    FilterHandle last = nullptr;
    if (addPerParentFilters(status, node->request, listClass, parent, realization, &last) != QUERY_SUCCESS ||
        (settings &&
         AddFilterSettingsToQuery(status, node->request, last, settings, listClass, FILTER_AND) != GUI_SUCCESS)) {
      DestroyQuery(query);
      return QUERY_FAILURE;
    }
  }

  const AttributeList defaults = GUI_DefaultAttributes(listClass);
  const AttributeIdentifier* requested = attributes ? attributes : defaults.attributes;
  const int count = attributes ? attributeCount : defaults.count;
  for (int i = 0; i < count; ++i) AddAttributeToQuery(*query, listClass, requested[i]);
  return QUERY_SUCCESS;
}

int GUI_classQuery(StatusList status, ObjectClass listClass, const ObjectInstance* parent, const int* realization,
                   const AttributeIdentifier* attributes, int attributeCount, const FilterSettings* settings,
                   Query** query) {
  const int result =
      GUI_classQuerySetup(status, listClass, parent, realization, attributes, attributeCount, settings, query);
  if (result != QUERY_SUCCESS || !query || !*query) return result;
  return SubmitQuery(*query);
}
