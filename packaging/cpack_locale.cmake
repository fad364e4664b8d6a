# Read by cpack before it packs (CPACK_PROJECT_CONFIG_FILE). cpack turns
# each file name into the archive's through the character set of the
# locale in its environment, which it reads anew for every file: the
# manual's Japanese name fails to pack under a locale that is not UTF-8
# (LANG unset, as under env -i, cron, ssh or a fresh root). C.UTF-8 is on
# every Debian system, so the package builds whatever the caller's locale.
set(ENV{LC_ALL} C.UTF-8)
