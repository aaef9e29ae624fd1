# The parts of the application folder that a production package carries
# besides the programs: 7-Zip, the placeholder configuration block, the
# boot-loader firmware folder, and the Qt libraries, plug-ins and qt.conf
# with which the production build runs in place. Libraries and plug-ins are
# links to the system's files; the package copies their content.
set(app_src ${CMAKE_CURRENT_LIST_DIR})

file(MAKE_DIRECTORY ${KVN_APP_DIR}/tools/zip ${KVN_APP_DIR}/bl_fw ${KVN_APP_DIR}/lib ${KVN_APP_DIR}/plugins)
find_program(KVN_7ZZ NAMES 7zz PATHS /usr/bin)
if(KVN_7ZZ)
  file(CREATE_LINK ${KVN_7ZZ} ${KVN_APP_DIR}/tools/zip/7zzs SYMBOLIC)
else()
  message(WARNING "7zz not found (Debian package 7zip): production packages and configuration archives cannot be made")
endif()
configure_file(${app_src}/qt.conf ${KVN_APP_DIR}/qt.conf COPYONLY)

# The production build runs in place from tools/, where the README starts it,
# and finds its files relative to its own folder as it does in an unpacked
# package: 7-Zip, the placeholder configuration block and the boot-loader
# firmware lie beside it too (the firmware folder is the develop build's, so
# both see what the image editor signs). The package step takes only the
# program and tools/zip from tools/, so these do not reach a package twice.
set(production_dir ${KVN_APP_DIR}/tools)
file(MAKE_DIRECTORY ${production_dir}/tools/zip)
if(KVN_7ZZ)
  file(CREATE_LINK ${KVN_7ZZ} ${production_dir}/tools/zip/7zzs SYMBOLIC)
endif()
if(NOT IS_DIRECTORY ${production_dir}/bl_fw)
  file(CREATE_LINK ${KVN_APP_DIR}/bl_fw ${production_dir}/bl_fw SYMBOLIC)
endif()

# The placeholder configuration block, for both builds: a small program
# writes it, so that its words stay readable in its source.
add_executable(kvn_make_dummy_cfg ${app_src}/make_dummy_cfg.cpp)
set(dummy_cfg_outputs ${KVN_APP_DIR}/dummy_cfg.bin ${production_dir}/dummy_cfg.bin)
add_custom_command(OUTPUT ${dummy_cfg_outputs}
  COMMAND kvn_make_dummy_cfg ${dummy_cfg_outputs}
  DEPENDS kvn_make_dummy_cfg)
add_custom_target(kvn_dummy_cfg ALL DEPENDS ${dummy_cfg_outputs})
foreach(program kvn_manufacturing_gui kvn_production_gui)
  if(TARGET ${program})
    add_dependencies(${program} kvn_dummy_cfg)
  endif()
endforeach()

if(TARGET Qt5::Core)
  get_target_property(qt_core_location Qt5::Core LOCATION)
  get_filename_component(qt_lib_dir ${qt_core_location} DIRECTORY)
  foreach(module Core Gui Widgets Xml SerialPort DBus XcbQpa)
    set(lib ${qt_lib_dir}/libQt5${module}.so.5)
    if(EXISTS ${lib})
      file(CREATE_LINK ${lib} ${KVN_APP_DIR}/lib/libQt5${module}.so.5 SYMBOLIC)
    endif()
  endforeach()
  set(qt_plugin_dir ${qt_lib_dir}/qt5/plugins)
  foreach(kind platforms imageformats xcbglintegrations)
    file(GLOB plugins ${qt_plugin_dir}/${kind}/*.so)
    if(plugins)
      file(MAKE_DIRECTORY ${KVN_APP_DIR}/plugins/${kind})
    endif()
    foreach(plugin ${plugins})
      get_filename_component(name ${plugin} NAME)
      file(CREATE_LINK ${plugin} ${KVN_APP_DIR}/plugins/${kind}/${name} SYMBOLIC)
    endforeach()
  endforeach()
endif()
