// Operation calls on one object: a request of the operation's type
// addressed to the object, submitted, and handed back or closed.
#include "gui_operations.h"
#include "query_private.h"

namespace {

// Addresses the request to copies of the object's server and identification.
int addressTo(RequestHandle request, const ObjectInstance* object) {
  StatusList status = CC_GetRequestStatusList(request);
  AttrValue* server = nullptr;
  AttrValue* identification = nullptr;
  if (object->server && CC_AVCopy(status, object->server, &server) != PS_OK) return PS_NO_MEMORY;
  if (object->identification && CC_AVCopy(status, object->identification, &identification) != PS_OK) {
    CC_AVDel(status, server);
    return PS_NO_MEMORY;
  }
  return CC_SetObjectInstance(request, server, identification);
}

// Submits a filled request (or gives -998 when filling failed) and hands it
// back, or closes it when the caller gave no address.
int submitAndHandBack(RequestHandle request, bool filled, RequestHandle* handBack) {
  const int result = filled ? CC_SubmitRequest(request) : GUI_OPERATION_NOT_MADE;
  if (handBack) *handBack = request;
  else CC_CloseRequest(&request);
  return result;
}

// A modify request on a job that replaces one attribute with `value`.
int modifyJob(const ObjectInstance* job, AttributeIdentifier attribute, AttrValue* value, RequestHandle* handBack) {
  if (handBack) *handBack = nullptr;
  if (!job || job->objectClass != CLASS_JOB) {
    CC_AVDel(nullptr, value);
    return GUI_OPERATION_NOT_MADE;
  }
  RequestHandle request = nullptr;
  if (ModifyObject(&request, job) != PS_OK) {
    CC_AVDel(nullptr, value);
    if (!request) return GUI_OPERATION_NOT_MADE;
    return submitAndHandBack(request, false, handBack);
  }
  const bool filled = value && ModifyReplaceAttr(request, attribute, CLASS_JOB, value, CC_AVType(value)) == PS_OK;
  return submitAndHandBack(request, filled, handBack);
}

// Opens a request of `type` addressed to `object`, with its class as the
// result class.  NULL when it could not be opened.
RequestHandle openAddressed(const ObjectInstance* object, RequestType type, bool* filled) {
  RequestHandle request = nullptr;
  if (CC_OpenRequest(&request, type, nullptr) != PS_OK) return nullptr;
  *filled = addressTo(request, object) == PS_OK && CC_SetResultClass(request, object->objectClass) == PS_OK;
  return request;
}

}  // namespace

int GUI_Op(StatusList, const ObjectInstance* object, RequestType type, RequestHandle* handBack) {
  if (handBack) *handBack = nullptr;
  if (!object) return GUI_OPERATION_NOT_MADE;
  bool filled = false;
  RequestHandle request = openAddressed(object, type, &filled);
  if (!request) return GUI_OPERATION_NOT_MADE;
  return submitAndHandBack(request, filled, handBack);
}

int GUI_Resubmit(StatusList, const ObjectInstance* targetPrinter, const ObjectInstance* moved,
                 RequestHandle* handBack) {
  if (handBack) *handBack = nullptr;
  if (!targetPrinter || !moved) return GUI_OPERATION_NOT_MADE;
  // The target printer first, then the object moved.
  bool filled = false;
  RequestHandle request = openAddressed(targetPrinter, REQUEST_RESUBMIT, &filled);
  if (!request) return GUI_OPERATION_NOT_MADE;
  filled = filled && addressTo(request, moved) == PS_OK && CC_SetResultClass(request, moved->objectClass) == PS_OK;
  return submitAndHandBack(request, filled, handBack);
}

int GUI_Release(StatusList status, const ObjectInstance* job, RequestHandle* handBack) {
  AttrValue* notHeld = nullptr;
  if (job && job->objectClass == CLASS_JOB) CC_AVCreateBoolean(status, &notHeld, 0);
  return modifyJob(job, 239, notHeld, handBack);
}

int GUI_ResetRetentionPeriod(StatusList status, const ObjectInstance* job, RequestHandle* handBack) {
  AttrValue* none = nullptr;
  if (job && job->objectClass == CLASS_JOB) CC_AVCreateDeltaTime(status, &none, 0);
  return modifyJob(job, 243, none, handBack);
}

int GUI_Shutdown(StatusList, const ObjectInstance* object, RequestHandle* handBack) {
  if (handBack) *handBack = nullptr;
  if (!object) return GUI_OPERATION_NOT_MADE;
  bool filled = false;
  RequestHandle request = openAddressed(object, REQUEST_SHUTDOWN, &filled);
  if (!request) return GUI_OPERATION_NOT_MADE;
  AttrValue* when = queryMakeIdentifier(CC_GetRequestStatusList(request), 996);
  filled = filled && when && CC_SetAttributeType(request, CLASS_REQUEST, 1053, when, nullptr) == PS_OK;
  return submitAndHandBack(request, filled, handBack);
}
