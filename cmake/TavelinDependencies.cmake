# The outside libraries, as imported targets: Tavelin::cups, Tavelin::dbus,
# Tavelin::motif (Xm, Xt, Xlib, Xext, Xpm), Tavelin::sm (SM, ICE).

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# libcups has no pkg-config file on Debian 12: find it directly.
find_path(CUPS_INCLUDE_DIR cups/cups.h REQUIRED)
find_library(CUPS_LIBRARY cups REQUIRED)
add_library(Tavelin::cups INTERFACE IMPORTED)
target_include_directories(Tavelin::cups INTERFACE ${CUPS_INCLUDE_DIR})
target_link_libraries(Tavelin::cups INTERFACE ${CUPS_LIBRARY})

pkg_check_modules(DBUS REQUIRED IMPORTED_TARGET dbus-1)
add_library(Tavelin::dbus ALIAS PkgConfig::DBUS)

find_package(X11 REQUIRED)
find_path(MOTIF_INCLUDE_DIR Xm/Xm.h REQUIRED)
find_library(MOTIF_LIBRARY Xm REQUIRED)
add_library(Tavelin::motif INTERFACE IMPORTED)
# client/platform/xt: xt_headers.h, through which the suite reads Xt's headers.
target_include_directories(Tavelin::motif INTERFACE ${MOTIF_INCLUDE_DIR} ${X11_INCLUDE_DIR}
  ${PROJECT_SOURCE_DIR}/client/platform/xt)
target_link_libraries(Tavelin::motif INTERFACE
  ${MOTIF_LIBRARY} ${X11_Xt_LIB} ${X11_Xpm_LIB} ${X11_Xext_LIB} ${X11_X11_LIB})
add_library(Tavelin::sm INTERFACE IMPORTED)
target_link_libraries(Tavelin::sm INTERFACE ${X11_SM_LIB} ${X11_ICE_LIB})

find_package(GTest REQUIRED)
if(TAVELIN_BUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()
