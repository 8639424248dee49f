# The desktop window with the real software renderer (SDL's dummy video driver): the picture's
# fit, its bars and the clicks that go through it.
add_executable(test_host_window ${CMAKE_CURRENT_SOURCE_DIR}/host/window/WindowViewTest.cpp
  ${CMAKE_SOURCE_DIR}/host/desktop/WindowView.cpp ${CMAKE_CURRENT_SOURCE_DIR}/support/AppFixture.cpp)
target_link_libraries(test_host_window PRIVATE skyraid GTest::gtest GTest::gtest_main)
add_test(NAME test_host_window COMMAND test_host_window)
set_tests_properties(test_host_window PROPERTIES ENVIRONMENT "${SKYRAID_TEST_ENV}" TIMEOUT 300)
