# The Android host's JNI back end is built, and tested against a real JVM, wherever Debian's
# JDK is installed (scripts/install-deps installs it). ZV_HAS_JNI says so to the code and
# ZV_HOST_JAR names the host class's jar for the tests and the benchmark.
set(ZV_JDK /usr/lib/jvm/java-17-openjdk-amd64)
if(NOT DEFINED ENV{JAVA_HOME} AND EXISTS ${ZV_JDK})
  set(ENV{JAVA_HOME} ${ZV_JDK})
endif()
find_package(JNI COMPONENTS JVM)
find_package(Java COMPONENTS Development)
if(JNI_FOUND AND Java_Development_FOUND)
  set(ZV_HAS_JNI ON)
  include(UseJava)
  add_jar(zevivor_host SOURCES ${CMAKE_SOURCE_DIR}/platform/android/java/com/zevivor/host/ZevivorHost.java
          OUTPUT_DIR ${CMAKE_BINARY_DIR})
  set(ZV_HOST_JAR ${CMAKE_BINARY_DIR}/zevivor_host.jar)
else()
  set(ZV_HAS_JNI OFF)
  message(STATUS "No JDK: the Android host's JNI back end is left out")
endif()
