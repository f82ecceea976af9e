# Lays out the web site (cmake -P): PAGE_DIR holds the page's own files,
# PACKAGE_DIR the built data set, ICON_TOOL makes the icons, SITE_DIR
# already holds vlmr.js and vlmr.wasm. Files are only rewritten when they
# change, so the service worker's version changes only with the site.
cmake_minimum_required(VERSION 3.25)
foreach(var PAGE_DIR SITE_DIR PACKAGE_DIR ICON_TOOL)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "site.cmake needs ${var}")
  endif()
endforeach()

function(write_if_changed path content)
  if(EXISTS ${path})
    file(READ ${path} old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE ${path} "${content}")
endfunction()

# A version of the files (named relative to folder) that changes with any of
# them: 16 hex digits of the hash of their names and hashes.
function(files_version out folder)
  set(listing "")
  foreach(f ${ARGN})
    file(SHA256 ${folder}/${f} hash)
    string(APPEND listing "${f} ${hash}\n")
  endforeach()
  string(SHA256 version "${listing}")
  string(SUBSTRING ${version} 0 16 version)
  set(${out} ${version} PARENT_SCOPE)
endfunction()

# The page and its scripts (pre.js goes into vlmr.js itself).
file(GLOB page_scripts RELATIVE ${PAGE_DIR} ${PAGE_DIR}/*.js)
list(REMOVE_ITEM page_scripts pre.js)
foreach(name index.html page.css manifest.webmanifest ${page_scripts})
  file(COPY_FILE ${PAGE_DIR}/${name} ${SITE_DIR}/${name} ONLY_IF_DIFFERENT)
endforeach()

# The icons, from the title picture.
foreach(size 192 512)
  set(icon ${SITE_DIR}/icon-${size}.png)
  if(NOT EXISTS ${icon} OR ${PACKAGE_DIR}/mosshall.pic IS_NEWER_THAN ${icon}
     OR ${ICON_TOOL} IS_NEWER_THAN ${icon})
    execute_process(COMMAND ${ICON_TOOL} ${PACKAGE_DIR}/mosshall.pic ${icon} ${size}
                    RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "vlmr-icon failed for ${icon}")
    endif()
  endif()
endforeach()

# The data set, as the package lays it out, and its list with a version that
# changes with any of its files.
file(GLOB_RECURSE package_files RELATIVE ${PACKAGE_DIR} ${PACKAGE_DIR}/*)
list(FILTER package_files EXCLUDE REGEX "(^|/)CMakeFiles/|\\.cmake$")
list(SORT package_files)
file(GLOB_RECURSE old_files RELATIVE ${SITE_DIR}/package ${SITE_DIR}/package/*)
foreach(f ${old_files})
  if(NOT f IN_LIST package_files)
    file(REMOVE ${SITE_DIR}/package/${f})
  endif()
endforeach()
set(json_files "")
foreach(f ${package_files})
  get_filename_component(folder ${SITE_DIR}/package/${f} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  file(COPY_FILE ${PACKAGE_DIR}/${f} ${SITE_DIR}/package/${f} ONLY_IF_DIFFERENT)
  list(APPEND json_files "\"${f}\"")
endforeach()
files_version(bundle_version ${PACKAGE_DIR} ${package_files})
list(JOIN json_files ",\n    " json_list)
write_if_changed(${SITE_DIR}/bundle.json
  "{\n  \"version\": \"${bundle_version}\",\n  \"files\": [\n    ${json_list}\n  ]\n}\n")

# The service worker keeps every file of the site.
file(GLOB_RECURSE site_files RELATIVE ${SITE_DIR} ${SITE_DIR}/*)
list(REMOVE_ITEM site_files sw.js)
list(SORT site_files)
set(cached "\"./\"")
foreach(f ${site_files})
  string(APPEND cached ",\n  \"${f}\"")
endforeach()
files_version(site_version ${SITE_DIR} ${site_files})
file(READ ${PAGE_DIR}/sw.js.in worker)
string(REPLACE "@VERSION@" "${site_version}" worker "${worker}")
string(REPLACE "@FILES@" "[\n  ${cached}\n]" worker "${worker}")
write_if_changed(${SITE_DIR}/sw.js "${worker}")
