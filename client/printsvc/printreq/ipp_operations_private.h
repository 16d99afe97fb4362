// Operations, modify and set requests, print requests and registrations of
// the IPP transport (ipp_operations.cc, ipp_modify.cc, ipp_job_template.cc,
// ipp_print.cc, ipp_subscriptions.cc).
#pragma once

#include "ipp_transport_private.h"

// Cancel, clean, create, delete, disable, enable, interrupt, pause, promote,
// resubmit, resume and shutdown.
int ippSubmitOperation(PrintRequest& request);
// CUPS-Move-Job of one job to a destination ("p2" or "server:p2") of the
// job's own server; another server is refused before sending.
int ippMoveJob(PrintRequest& request, const ObjectAddress& job, const std::string& destination);
// Modify (jobs, documents) and set (printers, queues, servers, initial-value
// objects).
int ippSubmitModify(PrintRequest& request);
// Print: one job of the request's documents.
int ippSubmitPrint(PrintRequest& request);
// Queries one object and appends it to the request's results; a job with
// `documents` also its documents, as objects of class 15.
int ippQueryObject(PrintRequest& request, const ObjectAddress& object);
int ippQueryJob(PrintRequest& request, const ObjectAddress& job, bool documents);
// HH:MM:SS in UTC of a local GeneralizedTime for job-hold-until; "" for a
// time already past; false when it is more than a day ahead (CUPS holds
// until a time of day only).
bool jobHoldUntilText(const AttrValue& time, std::string* text);

// ---- value counts (ipp_value_counts.cc) -------------------------------------------
// Refuses, with a condition naming the attribute, a setting that gives an
// attribute of one value several values.  PS_OK or PS_BAD_ARGUMENT.
int ippRefuseExtraValues(PrintRequest& request, const std::string& objectText);
// As ippRefuseExtraValues, and settles the adds and removals of attributes
// of one value against what `object` holds: an add to an attribute without
// a value becomes a set, an add to one with a value is refused; a removal
// of the value held leaves the attribute without one, a removal of any
// other value is refused.  PS_OK or PS_BAD_ARGUMENT.
int ippSettleOneValueChanges(PrintRequest& request, const ObjectAddress& object);

// ---- job template attributes ---------------------------------------------------
// The printer attributes a value is checked against ("copies-supported", ...).
struct PrinterCapabilities {
  IppObject printer;
  IppAnswer answer;  // owns the attributes of `printer`
};
bool printerCapabilitiesFetch(const ServerEntry& server, const std::string& destination, PrinterCapabilities* out,
                              IppAnswer* failure);
// The server's clock when the capabilities were read (0 when unknown).
long serverClock(const PrinterCapabilities& capabilities);
// After a print (or job creation) on `destination` whose answer `lost` was
// lost: looks on the server for the job this user made there since `since`
// (the server's clock before the print, in seconds: another job of the
// user made on it in that same second counts as well, and several make
// the answer uncertain).  Returns its id (with a warning
// condition that names it), 0 when the server holds none (nothing was
// printed), -1 when it cannot tell; a condition says which.
int lostAnswerJob(PrintRequest& request, const ServerEntry& server, const std::string& destination, long since,
                  const IppAnswer& lost);
// Adds the IPP job template attributes of `settings` to `ipp` in `group`
// (IPP_TAG_JOB for jobs, IPP_TAG_PRINTER with "-default" names for the
// initial-value objects).  A setting with no value: for jobs nothing on
// print (`noValueAsDefault` false) or the printer's default on modify.
// Values are checked against the printer's *-supported attributes.
// Identifiers it does not handle are left to the caller (*unhandled).
// Returns PS_OK, or a failure with a condition about `objectText`.
int jobTemplateAdd(PrintRequest& request, const std::vector<const RequestAttribute*>& settings, ipp_t* ipp,
                   ipp_tag_t group, const PrinterCapabilities* capabilities, bool noValueAsDefault,
                   const std::string& objectText, std::vector<const RequestAttribute*>* unhandled);
// True for a setting without CUPS counterpart whose value asks for nothing
// (0, False, no value): accepted without effect on print and modify.
bool jobSettingIsNeutral(const RequestAttribute& setting);
// The identifiers jobTemplateAdd handles.
bool jobTemplateHandles(AttributeIdentifier identifier);

// ---- registrations (123) as subscriptions ------------------------------------------
// Adds or removes the event-handling profiles of `attribute` on `object`.
int subscriptionsApply(PrintRequest& request, const ObjectAddress& object, const RequestAttribute& attribute);
// The user's registrations on `object` as event-handling profile values
// (none when the server cannot tell).
std::vector<ValuePtr> registrationsRead(const ObjectAddress& object);

// Starts this session's event relay when there is a session bus (the relay
// leaves at once when one runs already, or when the user has no screen
// registration).
void relayStart();
