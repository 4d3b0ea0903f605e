# Builds an installer with wixl from the build's install rules, which are the zip's:
#   cmake -DSETTINGS=<build>/packaging/msi/msi_settings.cmake -DVERSION=1.2.3
#         -DFILES=FOLDER -DOUTPUT=Tessary.msi -P build_msi.cmake
# SETTINGS names wixl, Tessary.wxs, the build, the icon, the product's name and
# description, its manufacturer and its home page. The files are installed into
# FILES first, stripped as the zip's are.
include(${SETTINGS})

# What ties every version together, for Windows to replace one by another. Never change it.
set(upgrade_code 5D0A7E43-2B8C-4C1F-A7E6-93B1F04C6D28)
# Each version is a product of its own; the code follows from the version, so
# that two builds of one version are the same product.
string(UUID product_code NAMESPACE ${upgrade_code} NAME "Tessary ${VERSION}" TYPE SHA1 UPPER)

# A failed build leaves no installer, neither an older one nor a part of one.
file(REMOVE ${OUTPUT})
file(REMOVE_RECURSE ${FILES})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${FILES} --strip
                OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "could not install the files of ${BUILD} into ${FILES}")
endif()

# Installed apps shows the size of the files, in KiB.
file(GLOB_RECURSE files LIST_DIRECTORIES false ${FILES}/*)
set(bytes 0)
foreach(file IN LISTS files)
  file(SIZE ${file} size)
  math(EXPR bytes "${bytes} + ${size}")
endforeach()
math(EXPR kibibytes "(${bytes} + 1023) / 1024")

# wixl takes the files' paths relative to the folder it runs in.
file(RELATIVE_PATH icon ${FILES} ${ICON})
execute_process(
  COMMAND ${WIXL} --arch x86 --output ${OUTPUT}
          -D Name=${NAME} -D Description=${DESCRIPTION} -D Version=${VERSION}
          -D ProductCode=${product_code} -D UpgradeCode=${upgrade_code}
          -D Manufacturer=${MANUFACTURER} -D HomePage=${HOME_PAGE} -D Size=${kibibytes}
          -D Icon=${icon} ${SOURCE}
  WORKING_DIRECTORY ${FILES}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "wixl could not build ${OUTPUT}")
endif()
