# Libraries of the browser build, all from Debian: GLM, nlohmann-json and stb as they are installed
# (their folders alone, not the host's whole /usr/include), Bullet and SQLite built from Debian's
# source packages by scripts/build-web.sh, whose folders come in as FREETAKER_WEB_BULLET and
# FREETAKER_WEB_SQLITE.
set(FREETAKER_WEB_BULLET "" CACHE PATH "Bullet's Debian source tree, built for the browser in its build/ folder")
set(FREETAKER_WEB_SQLITE "" CACHE PATH "Folder holding the SQLite amalgamation (sqlite3.c, sqlite3.h)")
if(NOT EXISTS ${FREETAKER_WEB_BULLET}/src/btBulletDynamicsCommon.h OR NOT EXISTS ${FREETAKER_WEB_SQLITE}/sqlite3.c)
  message(FATAL_ERROR "the browser build needs FREETAKER_WEB_BULLET and FREETAKER_WEB_SQLITE (run scripts/build-web.sh)")
endif()

set(web_headers ${CMAKE_BINARY_DIR}/host-headers)
foreach(dir glm nlohmann stb)
  if(NOT EXISTS ${web_headers}/${dir})
    file(MAKE_DIRECTORY ${web_headers})
    file(CREATE_LINK /usr/include/${dir} ${web_headers}/${dir} SYMBOLIC)
  endif()
endforeach()

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm INTERFACE ${web_headers})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${web_headers})
add_library(Threads::Threads INTERFACE IMPORTED)  # the page runs on one thread

add_library(web_bullet INTERFACE)
target_include_directories(web_bullet INTERFACE ${FREETAKER_WEB_BULLET}/src)
foreach(lib BulletDynamics BulletCollision LinearMath)
  target_link_libraries(web_bullet INTERFACE ${FREETAKER_WEB_BULLET}/build/src/${lib}/lib${lib}.a)
endforeach()

add_library(web_sqlite STATIC ${FREETAKER_WEB_SQLITE}/sqlite3.c)
target_include_directories(web_sqlite PUBLIC ${FREETAKER_WEB_SQLITE})
# One thread, no extensions loaded at run time, no shared memory for a write-ahead log.
target_compile_definitions(web_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION SQLITE_OMIT_WAL)
target_compile_options(web_sqlite PRIVATE -w)

# Emscripten 3.1.6's libc++ keeps the coroutine types in std::experimental.
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/engine/platform/web/compat)
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
