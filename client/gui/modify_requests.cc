// Modify requests (jobs and documents) and set requests (every other
// class): addressed to one object, each attribute with its operation.
#include "gui_operations.h"

namespace {

// Builds requests that change the attributes of one object. ModifyObject comes first: it opens the
// request and addresses it to the object. The four attribute functions then add to that request,
// each passing its own operation to setWithOperation, which sets the attribute and then marks it
// with the operation. Nothing here submits or closes the request.
int setWithOperation(RequestHandle request, AttributeIdentifier attribute, ObjectClass objectClass, AttrValue* value,
                     ValueSyntax syntax, ModifyOperation operation) {
  // Without a value the attribute carries only its syntax.
  const int result = CC_SetAttributeType(request, objectClass, attribute, value, value ? nullptr : &syntax);
  // The operation call names no attribute, so it directly follows the attribute it is meant for
  // and is left out when setting that attribute failed.
  if (result != PS_OK) return result;
  return CC_SetAttributeModifyOp(request, operation);
}

}  // namespace

// A null object gives GUI_NO_OBJECT even if request is null too. Failures before the request is
// opened by CC_OpenRequest are returned with *request cleared; after a later failure the opened
// request stays in *request, as it is not closed here.
int ModifyObject(RequestHandle* request, const ObjectInstance* object) {
  if (request) *request = nullptr;
  if (!object) return GUI_NO_OBJECT;
  if (!request) return PS_BAD_ARGUMENT;
  const bool jobOrDocument = object->objectClass == CLASS_JOB || object->objectClass == CLASS_DOCUMENT;
  int result = CC_OpenRequest(request, jobOrDocument ? REQUEST_MODIFY : REQUEST_SET, nullptr);
  if (result != PS_OK) return result;
  StatusList status = CC_GetRequestStatusList(*request);
  AttrValue* server = nullptr;
  AttrValue* identification = nullptr;
  // The request gets copies, so the object keeps its own values. A missing server or
  // identification is passed on as null.
  if (object->server && (result = CC_AVCopy(status, object->server, &server)) != PS_OK) return result;
  if (object->identification && (result = CC_AVCopy(status, object->identification, &identification)) != PS_OK) {
    // The server copy has not been handed to the request yet, so it is deleted here.
    CC_AVDel(status, server);
    return result;
  }
  if ((result = CC_SetObjectInstance(*request, server, identification)) != PS_OK) return result;
  return CC_SetResultClass(*request, object->objectClass);
}

int ModifyAddAttr(RequestHandle request, AttributeIdentifier attribute, ObjectClass objectClass, AttrValue* value,
                  ValueSyntax syntax) {
  return setWithOperation(request, attribute, objectClass, value, syntax, MODIFY_ADD);
}

int ModifyRemoveAttr(RequestHandle request, AttributeIdentifier attribute, ObjectClass objectClass,
                     AttrValue* value, ValueSyntax syntax) {
  return setWithOperation(request, attribute, objectClass, value, syntax, MODIFY_REMOVE);
}

int ModifyReplaceAttr(RequestHandle request, AttributeIdentifier attribute, ObjectClass objectClass,
                      AttrValue* value, ValueSyntax syntax) {
  return setWithOperation(request, attribute, objectClass, value, syntax, MODIFY_REPLACE);
}

// Passing no value makes setWithOperation send the syntax in its place.
int ModifySetAttrToDefault(RequestHandle request, AttributeIdentifier attribute, ObjectClass objectClass,
                           ValueSyntax syntax) {
  return setWithOperation(request, attribute, objectClass, nullptr, syntax, MODIFY_DEFAULT);
}
