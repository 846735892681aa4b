# The target app_assets lays our images and Debian's fonts into the bundle.

set(fonts /usr/share/fonts/truetype)
file(GLOB images CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/images/*)

set(bundled_assets)
foreach(source IN LISTS images ITEMS
    ${fonts}/noto/NotoSansThai-Regular.ttf ${fonts}/noto/NotoSansThai-Bold.ttf
    ${fonts}/noto/NotoSans-Regular.ttf ${fonts}/noto/NotoSans-Bold.ttf
    ${fonts}/noto/NotoSansSymbols-Regular.ttf ${fonts}/noto/NotoSansSymbols2-Regular.ttf
    ${fonts}/noto/NotoSansMath-Regular.ttf ${fonts}/tlwg/Garuda.ttf ${fonts}/tlwg/Garuda-Bold.ttf
    ${fonts}/material-design-icons-iconfont/MaterialIcons-Regular.ttf)
  cmake_path(GET source FILENAME name)
  set(copy ${BUNDLE_DIR}/data/assets/images/${name})
  if(name MATCHES "\\.ttf$")
    set(copy ${BUNDLE_DIR}/data/assets/fonts/${name})
  endif()
  add_custom_command(OUTPUT ${copy} COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy} DEPENDS ${source})
  list(APPEND bundled_assets ${copy})
endforeach()

add_custom_target(app_assets ALL DEPENDS ${bundled_assets})
