# Lays out the web site (cmake -P): PAGE_DIR holds the page's own files,
# PACKAGE_DIR the built data set, ICON_TOOL makes the icons, SITE_DIR
# already holds vlmr.js and vlmr.wasm. Files are only rewritten when they
# change, so the site's version changes only with the site.
#
# The site has one version: the program, the page and the data set are
# published together, and the page never runs one with another's files.
# It is the hash of every file of the site but the two that are made from
# it (bundle.json, the data set's list, and sw.js, the service worker); the
# program (vlmr.js) and the page's storage.js carry it too, as the text
# "vlmr-site-version=" and the version, which counts as unset in the hash.
cmake_minimum_required(VERSION 3.25)
foreach(var PAGE_DIR SITE_DIR PACKAGE_DIR ICON_TOOL)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "site.cmake needs ${var}")
  endif()
endforeach()

set(VERSION_MARK "vlmr-site-version=")
set(VERSION_UNSET "${VERSION_MARK}@VLMR_SITE_VERSION@")

function(write_if_changed path content)
  if(EXISTS ${path})
    file(READ ${path} old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE ${path} "${content}")
endfunction()

# A file's content with the version it carries unset.
function(read_unversioned out path)
  file(READ ${path} content)
  string(REGEX REPLACE "${VERSION_MARK}[@A-Z_0-9a-f]+" "${VERSION_UNSET}" content "${content}")
  set(${out} "${content}" PARENT_SCOPE)
endfunction()

# The page and its scripts (pre.js goes into vlmr.js itself). Scripts may
# carry the version, so they are written with it below.
file(GLOB page_scripts RELATIVE ${PAGE_DIR} ${PAGE_DIR}/*.js)
list(REMOVE_ITEM page_scripts pre.js)
foreach(name index.html page.css manifest.webmanifest)
  file(COPY_FILE ${PAGE_DIR}/${name} ${SITE_DIR}/${name} ONLY_IF_DIFFERENT)
endforeach()
set(carriers vlmr.js)
read_unversioned(unversioned_vlmr.js ${SITE_DIR}/vlmr.js)
foreach(name ${page_scripts})
  read_unversioned(content ${PAGE_DIR}/${name})
  if(content MATCHES "${VERSION_MARK}")
    list(APPEND carriers ${name})
    set(unversioned_${name} "${content}")
  else()
    file(COPY_FILE ${PAGE_DIR}/${name} ${SITE_DIR}/${name} ONLY_IF_DIFFERENT)
  endif()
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

# The data set, as the package lays it out.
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

# The version: 16 hex digits of the hash of the names and hashes of the
# files, each carrier's taken with its version unset.
file(GLOB_RECURSE site_files RELATIVE ${SITE_DIR} ${SITE_DIR}/*)
list(APPEND site_files ${carriers})
list(REMOVE_DUPLICATES site_files)
list(REMOVE_ITEM site_files sw.js bundle.json)
list(SORT site_files)
set(listing "")
foreach(f ${site_files})
  if(f IN_LIST carriers)
    string(SHA256 hash "${unversioned_${f}}")
  else()
    file(SHA256 ${SITE_DIR}/${f} hash)
  endif()
  string(APPEND listing "${f} ${hash}\n")
endforeach()
string(SHA256 version "${listing}")
string(SUBSTRING ${version} 0 16 version)

foreach(f ${carriers})
  string(REPLACE "${VERSION_UNSET}" "${VERSION_MARK}${version}" content "${unversioned_${f}}")
  write_if_changed(${SITE_DIR}/${f} "${content}")
endforeach()
list(JOIN json_files ",\n    " json_list)
write_if_changed(${SITE_DIR}/bundle.json
  "{\n  \"version\": \"${version}\",\n  \"files\": [\n    ${json_list}\n  ]\n}\n")

# The service worker keeps every file of the site, each with its hash, so
# that it keeps only a whole version.
list(APPEND site_files bundle.json)
list(SORT site_files)
file(SHA256 ${SITE_DIR}/index.html hash)
set(cached "\"./\": \"${hash}\"")
foreach(f ${site_files})
  file(SHA256 ${SITE_DIR}/${f} hash)
  string(APPEND cached ",\n  \"${f}\": \"${hash}\"")
endforeach()
file(READ ${PAGE_DIR}/sw.js.in worker)
string(REPLACE "@VERSION@" "${version}" worker "${worker}")
string(REPLACE "@FILES@" "{\n  ${cached}\n}" worker "${worker}")
write_if_changed(${SITE_DIR}/sw.js "${worker}")
