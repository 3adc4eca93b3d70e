# Deployment values, kept in one place. Override with -D at configure time.
set(CALVENOR_ARTICLE_HOST "www.trusvel.de" CACHE STRING "Host of the publisher's article pages")
set(CALVENOR_FORUM_HOST "forum.trusvel.de" CACHE STRING "Host of the publisher's forum API")
set(CALVENOR_REPORT_HOST "bugs.trusvel.de" CACHE STRING "Host of the report-collection server")
set(CALVENOR_SUPPORT_EMAIL "support@trusvel.de" CACHE STRING "Support e-mail address")
set(CALVENOR_CONNECTIVITY_HOSTS "bugs.trusvel.de;www.debian.org;www.kernel.org;www.gnu.org;www.wikipedia.org"
    CACHE STRING "The five hosts of the connectivity test")
set(CALVENOR_FORUM_PASSWORD "" CACHE STRING "Password of the forum account")
set(CALVENOR_UPDATE_FEED "https://www.trusvel.de/calvenor/appcast.xml" CACHE STRING "Update feed address")

configure_file(${CMAKE_SOURCE_DIR}/cmake/Deployment.h.in ${CMAKE_BINARY_DIR}/generated/Deployment.h @ONLY)
add_library(calvenor_deployment INTERFACE)
target_include_directories(calvenor_deployment INTERFACE ${CMAKE_BINARY_DIR}/generated)
