#!/bin/sh
# /init of the test guest: loads the drive modules, waits for the number of optical drives named
# on the kernel command line (quorlin.drives=N), runs the drive probe on the console and powers
# the machine off when the probe ends.
mount -t proc proc /proc
mount -t sysfs sysfs /sys
mount -t devtmpfs devtmpfs /dev

while read -r module; do
    insmod "/lib/modules/$module.ko" || echo "guest: cannot load $module"
done < /lib/modules/order

wanted=$(sed -n 's/.*quorlin\.drives=\([0-9]*\).*/\1/p' /proc/cmdline)
tries=0
while [ "$(ls /sys/class/block | grep -c '^sr')" -lt "${wanted:-1}" ] && [ $tries -lt 600 ]; do
    sleep 0.1
    tries=$((tries + 1))
done
echo "guest: drives $(ls /sys/class/block | grep '^sr' | tr '\n' ' ')"

# Commands come in on the console; the test reads only what the probe prints.
stty -echo -F /dev/console
/probe --readiness-wait-ms "$(sed -n 's/.*quorlin\.wait=\([0-9]*\).*/\1/p' /proc/cmdline)" \
    < /dev/console > /dev/console 2>&1
echo "guest: probe ended with $?"
poweroff -f
