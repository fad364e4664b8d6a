# Sourced by the scripts: the build, the package and the tests handle file
# names and window captions in Japanese, which needs a UTF-8 character set.
# A caller without one (env -i, cron, ssh, a container, a fresh root) gets
# C.UTF-8, which every Debian system has; a UTF-8 locale of the caller's
# own is kept.
if [ "$(locale charmap 2>/dev/null)" != UTF-8 ]; then
    export LC_ALL=C.UTF-8
    unset LANGUAGE
fi
