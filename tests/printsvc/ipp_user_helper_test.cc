// Acts as another test account for the transport's tests: run by them as
// that user with TAVELIN_TEST_ACTION="TYPE SERVER OBJECT", it submits one
// request and prints its result code and conditions.  Without the variable
// (as CTest runs it) it does nothing.
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "ipp_test_helpers.h"

using namespace tavelin::test;

TEST(IppUserHelper, SubmitsOneRequestAsThisUser) {
  const char* action = std::getenv("TAVELIN_TEST_ACTION");
  if (!action) GTEST_SKIP() << "run by the other transport tests";
  std::istringstream words(action);
  int type = 0;
  std::string server, object;
  words >> type >> server >> object;
  Request request(type);
  bool job = !object.empty() && object.find_first_not_of("0123456789") == std::string::npos;
  request.target(server, job ? jobIdentification(std::atoi(object.c_str())) : nameIdentification(object));
  CC_SetResultClass(request, job ? CLASS_JOB : CLASS_PRINTER);
  int result = CC_SubmitRequest(request);
  std::cout << "result " << result << "\n" << request.conditions();
}
