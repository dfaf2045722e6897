# The courseware sources must pass the tool's check, so a broken text never lands.
add_test(NAME courseware_sources_check
  COMMAND coursewaretool check ${CMAKE_SOURCE_DIR}/resources/courseware --complete)
