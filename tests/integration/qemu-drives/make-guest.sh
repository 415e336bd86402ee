#!/usr/bin/env bash
# Makes the small machine the emulated-drive tests boot, from Debian packages and nothing
# installed on the host: Debian's kernel and the few modules the optical drives need, taken out
# of the kernel package, and an initramfs of busybox and the drive probe.
# Usage: make-guest.sh OUTDIR PROBE. The kernel is kept in OUTDIR/kernel, so reruns are quick.
set -euo pipefail

out="${1:?usage: make-guest.sh OUTDIR PROBE}"
probe="${2:?usage: make-guest.sh OUTDIR PROBE}"
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$out"

# The IDE/ATAPI controller, virtio-scsi, the SCSI CD driver; the file systems of the discs.
modules=(ata_piix ata_generic virtio_pci virtio_scsi sr_mod isofs udf)

fail() {
    echo "make-guest: $*" >&2
    exit 1
}

# Prints the module files of name and of everything it needs, each needed one first.
declare -A listed=()
list_module() {
    local name="${1//-/_}" tree="$2" file depends dependency
    [[ -n "${listed[$name]:-}" ]] && return
    file=$(find "$tree" -name "$name.ko" -o -name "${name//_/-}.ko" | head -n 1)
    [[ -n "$file" ]] || fail "kernel module $name not in the package"
    depends=$(tr '\0' '\n' < "$file" | sed -n 's/^depends=//p')
    for dependency in ${depends//,/ }; do
        list_module "$dependency" "$tree"
    done
    listed[$name]=1
    echo "$file"
}

make_kernel() {
    local kernel="$out/kernel"
    [[ -s "$kernel/vmlinuz" && -s "$kernel/modules/order" ]] && return
    command -v apt-get >/dev/null || fail "needs apt-get to fetch Debian's kernel package"
    local package work
    package=$(apt-cache depends linux-image-amd64 | awk '/Depends: linux-image-/ {print $2; exit}')
    [[ -n "$package" ]] || fail "no linux-image-amd64 in the package lists (run apt-get update)"
    work="$out/.kernel-work"
    rm -rf "$work" "$kernel"
    mkdir -p "$work/modules"
    (cd "$work" && apt-get download -q -o APT::Sandbox::User=root "$package" >/dev/null) ||
        fail "cannot download $package"
    dpkg-deb -x "$work"/*.deb "$work/x"
    cp "$work"/x/boot/vmlinuz-* "$work/vmlinuz"
    local file name
    for name in "${modules[@]}"; do
        list_module "$name" "$work/x/lib/modules"
    done | while read -r file; do
        name=$(basename "$file" .ko)
        cp "$file" "$work/modules/$name.ko"
        echo "$name" >> "$work/modules/order"
    done
    echo "$package" > "$work/package"
    rm -rf "$work/x" "$work"/*.deb
    mv "$work" "$kernel"
}

make_initramfs() {
    local root="$out/.initramfs-root" busybox
    busybox=$(command -v busybox) || fail "needs busybox-static"
    readelf -l "$busybox" | grep -q INTERP && fail "$busybox is not linked statically (install busybox-static)"
    rm -rf "$root"
    mkdir -p "$root"/{bin,dev,proc,sys,lib/modules}
    cp "$busybox" "$root/bin/busybox"
    for applet in sh mount insmod sed ls grep tr sleep stty poweroff cat echo; do
        ln -s busybox "$root/bin/$applet"
    done
    cp "$out"/kernel/modules/* "$root/lib/modules/"
    cp "$probe" "$root/probe"
    cp "$here/guest-init.sh" "$root/init"
    chmod +x "$root/init" "$root/probe"
    (cd "$root" && find . | cpio -o -H newc --quiet | gzip -1) > "$out/.initramfs.part"
    mv "$out/.initramfs.part" "$out/initramfs.cpio.gz"
    rm -rf "$root"
}

make_kernel
make_initramfs
echo "make-guest: $(cat "$out/kernel/package"), $(wc -l < "$out/kernel/modules/order") modules"
