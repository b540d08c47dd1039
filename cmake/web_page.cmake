# The situation page's folder: the page of web/page and the libraries it uses, from the npm
include(GNUInstallDirs)
# packages that scripts/install-deps.sh installs into web/node_modules (npm ci, pinned by
# web/package-lock.json). Laid out in the build tree as web/ beside the program, and installed
# as share/zeko/web.
set(WEB_MODULES ${CMAKE_SOURCE_DIR}/web/node_modules)
set(WEB_LIBRARY_FILES
    ${WEB_MODULES}/leaflet/dist/leaflet.js
    ${WEB_MODULES}/leaflet/dist/leaflet.css
    ${WEB_MODULES}/chart.js/dist/chart.umd.min.js)
foreach(file ${WEB_LIBRARY_FILES})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "${file} is missing: scripts/install-deps.sh installs the page's npm packages")
  endif()
endforeach()
file(GLOB WEB_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/page/*)
file(GLOB WEB_LEAFLET_IMAGES CONFIGURE_DEPENDS ${WEB_MODULES}/leaflet/dist/images/*)
set(WEB_FOLDER ${CMAKE_BINARY_DIR}/web)
set(WEB_STAMP ${CMAKE_BINARY_DIR}/web_page.stamp)
add_custom_command(
  OUTPUT ${WEB_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${WEB_FOLDER}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${WEB_FOLDER}/lib/images
  COMMAND ${CMAKE_COMMAND} -E copy ${WEB_PAGE_FILES} ${WEB_FOLDER}
  COMMAND ${CMAKE_COMMAND} -E copy ${WEB_LIBRARY_FILES} ${WEB_FOLDER}/lib
  COMMAND ${CMAKE_COMMAND} -E copy ${WEB_LEAFLET_IMAGES} ${WEB_FOLDER}/lib/images
  COMMAND ${CMAKE_COMMAND} -E touch ${WEB_STAMP}
  DEPENDS ${WEB_PAGE_FILES} ${WEB_LIBRARY_FILES} ${WEB_LEAFLET_IMAGES}
  COMMENT "Laying out the situation page")
add_custom_target(web_page ALL DEPENDS ${WEB_STAMP})
install(DIRECTORY ${WEB_FOLDER}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zeko/web)
